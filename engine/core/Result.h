#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

// The outcome of an operation that can fail at run time (a file, a save, a query): a value
// or a message for the person who has to act on it. Reading the value of a failure is a
// programmer error.
template <class T>
class [[nodiscard]] Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string message) { return Result(std::nullopt, std::move(message)); }

    bool IsOk() const { return _value.has_value(); }
    explicit operator bool() const { return IsOk(); }

    T& Value() & {
        ENGINE_ASSERT(IsOk(), "Result::Value() read on a failure; check IsOk() first");
        return *_value;
    }
    const T& Value() const& {
        ENGINE_ASSERT(IsOk(), "Result::Value() read on a failure; check IsOk() first");
        return *_value;
    }
    T&& Value() && {
        ENGINE_ASSERT(IsOk(), "Result::Value() read on a failure; check IsOk() first");
        return std::move(*_value);
    }
    const std::string& Error() const { return _error; }

private:
    Result(std::optional<T> value, std::string error)
        : _value(std::move(value)), _error(std::move(error)) {}

    std::optional<T> _value;
    std::string _error;
};

// A result without a value.
struct Done {};
using Status = Result<Done>;
inline Status Success() {
    return Status::Ok(Done{});
}
inline Status Failure(std::string message) {
    return Status::Fail(std::move(message));
}

}  // namespace engine
