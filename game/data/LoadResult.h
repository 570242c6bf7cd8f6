#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "game/data/LoadProblem.h"

namespace Game::SceneData {

// What loading gives: the loaded value, or every problem found on the way (never only the
// first, so one run tells the level designer all there is to mend). Like engine::Result,
// reading the value of a failure is a programmer error.
template <class T>
class [[nodiscard]] LoadResult {
public:
    static LoadResult Ok(T value) { return LoadResult(std::move(value), {}); }
    // problems: at least one.
    static LoadResult Fail(std::vector<LoadProblem> problems) {
        ENGINE_ASSERT(!problems.empty(), "LoadResult::Fail needs at least one problem");
        return LoadResult(std::nullopt, std::move(problems));
    }

    bool IsOk() const { return _value.has_value(); }
    explicit operator bool() const { return IsOk(); }

    T& Value() & {
        ENGINE_ASSERT(IsOk(), "LoadResult::Value() read on a failure; check IsOk() first");
        return *_value;
    }
    const T& Value() const& {
        ENGINE_ASSERT(IsOk(), "LoadResult::Value() read on a failure; check IsOk() first");
        return *_value;
    }
    T&& Value() && {
        ENGINE_ASSERT(IsOk(), "LoadResult::Value() read on a failure; check IsOk() first");
        return std::move(*_value);
    }

    // Empty on success; in the order they were found otherwise.
    const std::vector<LoadProblem>& Problems() const { return _problems; }
    // Every problem on a line of its own (LoadProblem::ToString), without a final newline.
    std::string Message() const {
        std::string message;
        for (const LoadProblem& problem : _problems) {
            if (!message.empty()) {
                message.push_back('\n');
            }
            message += problem.ToString();
        }
        return message;
    }

private:
    LoadResult(std::optional<T> value, std::vector<LoadProblem> problems)
        : _value(std::move(value)), _problems(std::move(problems)) {}

    std::optional<T> _value;
    std::vector<LoadProblem> _problems;
};

}  // namespace Game::SceneData
