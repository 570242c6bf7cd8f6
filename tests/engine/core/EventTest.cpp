/*
 * Checks how an event keeps and calls its subscribers: order, removal, changes made during a
 * raise, clearing and copying. Handlers record their calls in local counters or lists captured by
 * reference, and the tests compare these after each raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, InvokesHandlersInSubscriptionOrderWithArguments) {
    engine::Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe(
        [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe(
        [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(7, "x");
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(EventTest, UnsubscribeRemovesOnlyThatHandler) {
    engine::Event<> event;
    int a = 0;
    int b = 0;
    const engine::SubscriptionId first = event.Subscribe([&] { ++a; });
    event.Subscribe([&] { ++b; });
    EXPECT_TRUE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(first));
    // An id that belongs to no subscriber is refused just like one already removed.
    EXPECT_FALSE(event.Unsubscribe(12345));
    event.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// Changes made while an event runs take effect on the next raise: every handler that was
// subscribed when the raise began runs exactly once.
TEST(EventTest, RaiseRunsOverASnapshotOfTheSubscribers) {
    engine::Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and so sees the id
    // assigned further down.
    engine::SubscriptionId second = 0;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    // The first handler runs again: its removal now finds nothing, and the further "late" handler
    // it adds waits for another raise, so "late" appears once.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, ClearInsideAHandlerIsSafeAndEmptiesTheEvent) {
    engine::Event<> event;
    int calls = 0;
    event.Subscribe([&] {
        ++calls;
        event.Clear();
    });
    event.Subscribe([&] { ++calls; });
    event.Invoke();
    // The second handler still ran although the first had already cleared the event.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(event.Empty());
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, ACopyStartsWithoutSubscribers) {
    engine::Event<> event;
    int calls = 0;
    event.Subscribe([&] { ++calls; });
    engine::Event<> copy = event;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
