#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"

namespace engine {
class CloneMap;
class UiImage;
class UiText;
}  // namespace engine

namespace Game::UI {

// The rows of the leaderboard: the other clinics with their scores and the player's clinic
// with its real one (the pets served, read from the store), sorted best first and numbered.
// The player's row wears its own colour. It rewrites the rows whenever the player's score
// has changed, so the board is right whenever it opens.
class LeaderboardTable final : public engine::Cloneable<LeaderboardTable> {
public:
    // One clinic on the board.
    struct Entry {
        std::string name;
        int score = 0;
        bool player = false;
    };
    // The entries best first; on equal scores the player goes first (the newest at a score
    // leads it).
    static std::vector<Entry> Ranked(std::vector<Entry> others, Entry player);
    // "3. Your clinic".
    static std::string RowName(int place, const std::string& name);

    unsigned FrameHooks() const override { return engine::kLateUpdateHook; }
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set in the scene. The rows, top to bottom: a name label, a score label and
    // a plate each (non-owning; the three lists of one length, a row per clinic shown).
    std::vector<engine::UiText*> rowNames;
    std::vector<engine::UiText*> rowScores;
    std::vector<engine::UiImage*> rowPlates;
    // The other clinics (names and scores, one list each, of one length).
    std::vector<std::string> clinicNames;
    std::vector<int> clinicScores;
    // The player's clinic: its name and the stored count that is its score.
    std::string playerName = "Your clinic";
    std::string scoreKey;
    glm::vec4 playerColour{1.0f, 0.82f, 0.2f, 0.9f};
    glm::vec4 otherColour{0.93f, 0.95f, 0.97f, 1.0f};

private:
    void Write(int score);

    engine::NotCloned<int> _shownScore;  // the score the rows were written for
    engine::NotCloned<bool> _written;
};

}  // namespace Game::UI
