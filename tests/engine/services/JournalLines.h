#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/MemoryAnalyticsJournal.h"
#include "tests/support/SceneFixture.h"

namespace services_test {

// A scene with a memory journal, and the journal's lines parsed back.
class JournalFixture : public testing_support::SceneFixture {
protected:
    engine::MemoryAnalyticsJournal journal;

    std::vector<nlohmann::json> Parsed() const {
        std::vector<nlohmann::json> lines;
        for (const std::string& line : journal.Lines()) {
            EXPECT_TRUE(nlohmann::json::accept(line)) << line;
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return lines;
    }
    // "kit event" for each line, to compare sequences at a glance.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const nlohmann::json& line : Parsed()) {
            events.push_back(line.value("kit", "?") + " " + line.value("event", "?"));
        }
        return events;
    }
};

}  // namespace services_test
