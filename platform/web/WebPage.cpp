/*
 * Passes the game's calls to the page's JavaScript object; strings cross as pointers into the
 * module's memory and become JavaScript strings on the other side.
 */
#include "platform/web/WebPage.h"

#include <emscripten/em_js.h>

namespace frontend {

namespace {

EM_JS(void, PageFlushSave, (), {
    if (Module.pawclinicPage)
        Module.pawclinicPage.flushSave();
});

// The flag crosses as an int, and !! turns it into a real JavaScript boolean.
EM_JS(void, PageShowProblem, (const char* message, int startOver), {
    if (Module.pawclinicPage)
        Module.pawclinicPage.showProblem(UTF8ToString(message), !!startOver);
});

EM_JS(void, PagePublishState, (const char* json), {
    if (Module.pawclinicPage)
        Module.pawclinicPage.publishState(UTF8ToString(json));
});

}  // namespace

void WebPage::FlushSave() {
    PageFlushSave();
}

void WebPage::ShowProblem(const std::string& message, bool startOver) {
    PageShowProblem(message.c_str(), startOver ? 1 : 0);
}

void WebPage::PublishState(const std::string& json) {
    PagePublishState(json.c_str());
}

}  // namespace frontend
