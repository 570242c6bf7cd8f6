#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace testing_support {

// The repository's root, found from this file's place in it (tests/support). The build
// reaches this header through a link in its include folder, hence the canonical path.
inline std::filesystem::path RepositoryRoot() {
    return std::filesystem::canonical(__FILE__).parent_path().parent_path().parent_path();
}

// One of the shipped animator controllers (assets/animation); null, with a test failure,
// when it does not load.
inline std::shared_ptr<const engine::AnimatorController> LoadController(const char* name) {
    auto loaded =
        engine::AnimatorController::Load(RepositoryRoot() / "assets" / "animation" / name);
    EXPECT_TRUE(loaded.IsOk()) << loaded.Error();
    if (!loaded.IsOk()) {
        return nullptr;
    }
    return std::make_shared<const engine::AnimatorController>(std::move(loaded).Value());
}

}  // namespace testing_support
