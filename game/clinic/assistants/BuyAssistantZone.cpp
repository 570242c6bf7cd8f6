#include "game/clinic/assistants/BuyAssistantZone.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/registry/ZoneController.h"

namespace {

// The stored level of a zone whose bot has not been hired.
constexpr int kNotHired = -1;

}  // namespace

BuyAssistantZone::BuyAssistantZone() = default;

BuyAssistantZone::BuyAssistantZone(const BuyAssistantZone& other) = default;

BuyAssistantZone::~BuyAssistantZone() = default;

void BuyAssistantZone::Init(ZoneController& zoneController) {
    engine::Log& log = GetScene().GetLog();
    if (*_botLevel) {
        log.Warning("BuyAssistantZone " + GetGameObject().GetName() +
                    ": Init called again; the zone is up already and is left as it is");
        return;
    }
    if (assistantName.empty()) {
        log.Warning("BuyAssistantZone " + GetGameObject().GetName() +
                    " has no assistantName: its bot level is shared with every zone without one");
    }
    auto& registry = GetScene().GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
    *_botLevel = std::make_unique<IntPlayerPrefsHandler>(registry, assistantName, kNotHired);
    _zoneController = &zoneController;
    IntPlayerPrefsHandler& level = **_botLevel;
    // A level below "not hired" means nothing and would index the prices from before their
    // start: it is taken as not hired.
    if (level.Value() < kNotHired) {
        log.Warning("BuyAssistantZone: the stored level under " + assistantName + " is " +
                    std::to_string(level.Value()) + "; taken as not hired");
        level.Value(kNotHired);
    }

    if (level.Value() >= 0) {
        CreateBot();
    }

    if (!CanBuyMore()) {
        if (buyArea != nullptr) {
            buyArea->GetGameObject().SetActive(false);
        }
        return;
    }
    if (buyArea == nullptr) {
        log.Error("BuyAssistantZone " + GetGameObject().GetName() +
                  ": buyArea is not set in the scene; no bot can be bought here");
        return;
    }
    // The first purchase is at the area's own price; a later one at the price the last
    // purchase stored as the area's remaining price, which its bar is measured against.
    if (IndexBotLevel() == 0) {
        buyArea->Init(-1);
    } else {
        buyArea->Resume(std::max(costs[static_cast<std::size_t>(IndexBotLevel())], 0));
    }
    if (buyArea->IsBuyed()) {
        // Paid in full, yet the purchase never counted: the game ended in the moment between
        // the last portion and the purchase (or the price was 0). The money is not lost: the
        // purchase counts now, and the next price waits for the next start, as after any
        // purchase.
        log.Warning("BuyAssistantZone " + GetGameObject().GetName() +
                    ": a paid purchase was not counted in an earlier run; it counts now");
        OnBuyArea();
        buyArea->GetGameObject().SetActive(false);
        return;
    }
    Unsubscribe();
    _subscribedArea = engine::MakeHandle(*buyArea);
    _onBuySubscription = buyArea->OnBuy.Subscribe([zone = engine::MakeHandle(*this)] {
        if (zone) {
            zone->OnBuyArea();
        }
    });
}

int BuyAssistantZone::StoredLevel() const {
    const auto& level = *_botLevel;
    return level ? level->Value() : kNotHired;
}

bool BuyAssistantZone::CanBuyMore() const {
    return IndexBotLevel() < static_cast<int>(costs.size());
}

void BuyAssistantZone::RemapReferences(const engine::CloneMap& map) {
    map.Remap(buyArea);
    map.Remap(assistantPrefab);
    map.Remap(baseAssistant);
}

void BuyAssistantZone::OnDestroy() {
    Unsubscribe();
}

int BuyAssistantZone::IndexBotLevel() const {
    return StoredLevel() + 1;
}

void BuyAssistantZone::OnBuyArea() {
    IntPlayerPrefsHandler& level = **_botLevel;
    level.Value(Korvan::Extansions::SaturatingAdd(level.Value(), 1));
    // The bot is made once per scene; a bot that could not be made earlier is made now.
    if (level.Value() == 0 || !*_bot) {
        CreateBot();
    } else {
        (*_bot)->Upgrade(startLevel + level.Value());
    }
    if (CanBuyMore() && buyArea != nullptr) {
        // Stored as the area's remaining price; the area hides itself once this purchase is
        // over, so the price is offered from the next start on.
        buyArea->Init(std::max(costs[static_cast<std::size_t>(IndexBotLevel())], 0));
    }
}

void BuyAssistantZone::CreateBot() {
    if (*_bot) {
        return;
    }
    if (assistantPrefab == nullptr) {
        GetScene().GetLog().Error("BuyAssistantZone " + GetGameObject().GetName() +
                                  ": assistantPrefab is not set in the scene; no bot is made");
        return;
    }
    engine::Transform* parent = baseAssistant != nullptr ? baseAssistant : &GetTransform();
    engine::GameObject& copy = GetScene().Instantiate(assistantPrefab->GetGameObject(), parent);
    copy.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    AssistantController* bot = copy.GetComponent<AssistantController>();
    if (bot == nullptr) {
        GetScene().GetLog().Error("BuyAssistantZone " + GetGameObject().GetName() +
                                  ": the bot template has no AssistantController on its root");
        return;
    }
    _bot = engine::MakeHandle(*bot);
    bot->Init(isMale, **_zoneController, startLevel + StoredLevel(), servedTypes);
}

void BuyAssistantZone::Unsubscribe() {
    if (BuyArea* area = _subscribedArea->Get()) {
        area->OnBuy.Unsubscribe(*_onBuySubscription);
    }
    _subscribedArea = engine::Handle<BuyArea>();
    _onBuySubscription = 0;
}
