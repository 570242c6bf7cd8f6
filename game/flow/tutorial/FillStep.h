#pragma once

#include "engine/object/Cloneable.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

namespace engine {
class CloneMap;
}  // namespace engine

class BaseActionZone;

// Ends once its station reports its stock full: the player has brought the station its
// supply. A station that is full already ends it one frame after it begins.
class FillStep final : public engine::Cloneable<FillStep, BaseTutorialStep> {
public:
    void RemapReferences(const engine::CloneMap& map) override;

    // The station to fill: a zone that takes supplies (an IFilledZone: the wash and
    // healing stations, the pens). Non-owning, must be set. A zone that keeps no stock,
    // or none at all, leaves nothing to test: the step ends one frame after it begins,
    // with an error in the log, rather than holding the tutorial for good.
    BaseActionZone* actionZone = nullptr;

protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override;
    void OnComplete() override {}
};
