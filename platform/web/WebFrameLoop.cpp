#include "platform/web/WebFrameLoop.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace frontend {

namespace {

void RunFrame(void* frame) {
    (*static_cast<WebFrameLoop::Frame*>(frame))();
}

}  // namespace

void WebFrameLoop::Start(Frame frame) {
    // The browser keeps calling after main has returned and never says when it stops (the
    // tab closes), so the page owns the frame function from here: it is never freed.
    auto kept = std::make_unique<Frame>(std::move(frame));
    emscripten_set_main_loop_arg(&RunFrame, kept.release(), 0, EM_FALSE);
}

double WebFrameLoop::NowMilliseconds() {
    return emscripten_get_now();
}

}  // namespace frontend
