#pragma once

// Held by the on-screen message panel; it has no state or operations of its own yet.
class MakeScreenshotsModule {};
