/*
 * Fills the leaderboard's rows from the fixed clinic lists and the player's stored score.
 * LateUpdate polls the store and calls Write when the score differs from the one last written;
 * Write ranks the entries through Ranked, picks those that fit and sets labels and colours. A
 * change to the clinic lists alone does not trigger a rewrite.
 */
#include "game/flow/screens/LeaderboardTable.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Game::UI {

std::vector<LeaderboardTable::Entry> LeaderboardTable::Ranked(std::vector<Entry> others,
                                                              Entry player) {
    player.player = true;
    // Front insertion plus a stable sort puts the player ahead on ties: others A 30 and B 20 with
    // a player on 20 give A, player, B.
    others.insert(others.begin(), std::move(player));
    std::stable_sort(others.begin(), others.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    return others;
}

std::string LeaderboardTable::RowName(int place, const std::string& name) {
    return fmt::format("{}. {}", place, name);
}

void LeaderboardTable::LateUpdate() {
    const engine::SettingsStore& store = GetScene().GetStore();
    // A missing key counts as 0 and a negative count is raised to 0.
    const int score =
        !scoreKey.empty() && store.HasKey(scoreKey) ? std::max(0, store.GetInt(scoreKey)) : 0;
    // Without _written, a first score equal to the initial _shownScore would leave the rows
    // unfilled.
    if (!*_written || score != *_shownScore) {
        Write(score);
    }
}

void LeaderboardTable::RemapReferences(const engine::CloneMap& map) {
    for (auto*& text : rowNames) {
        map.Remap(text);
    }
    for (auto*& text : rowScores) {
        map.Remap(text);
    }
    for (auto*& plate : rowPlates) {
        map.Remap(plate);
    }
}

void LeaderboardTable::Write(int score) {
    std::vector<Entry> others;
    const std::size_t count = std::min(clinicNames.size(), clinicScores.size());
    for (std::size_t i = 0; i < count; ++i) {
        others.push_back({clinicNames[i], clinicScores[i], false});
    }
    const std::vector<Entry> ranked = Ranked(std::move(others), {playerName, score, true});
    // A board with fewer rows than clinics shows the best; the player's clinic always shows,
    // in the last row if it ranks below them.
    const std::size_t rows = rowNames.size();
    // Holds indices into ranked, so a row's place stays the true rank.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < ranked.size() && shown.size() < rows; ++i) {
        shown.push_back(i);
    }
    const auto playerAt =
        std::find_if(ranked.begin(), ranked.end(), [](const Entry& entry) { return entry.player; });
    const auto playerIndex = static_cast<std::size_t>(playerAt - ranked.begin());
    // With 5 rows and the player at index 7, shown becomes 0, 1, 2, 3, 7 and the last row reads
    // place 8.
    if (!shown.empty() && playerIndex >= shown.size()) {
        shown.back() = playerIndex;
    }
    for (std::size_t row = 0; row < rows; ++row) {
        // Rows beyond the entries get empty labels and otherColour.
        const Entry* entry = row < shown.size() ? &ranked[shown[row]] : nullptr;
        const int place = row < shown.size() ? static_cast<int>(shown[row]) + 1 : 0;
        if (rowNames[row] != nullptr) {
            rowNames[row]->text = entry != nullptr ? RowName(place, entry->name) : "";
        }
        if (row < rowScores.size() && rowScores[row] != nullptr) {
            rowScores[row]->text = entry != nullptr ? std::to_string(entry->score) : "";
        }
        if (row < rowPlates.size() && rowPlates[row] != nullptr) {
            rowPlates[row]->colour = entry != nullptr && entry->player ? playerColour : otherColour;
        }
    }
    _shownScore = score;
    _written = true;
}

}  // namespace Game::UI
