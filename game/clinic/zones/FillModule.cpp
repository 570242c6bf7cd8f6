#include "game/clinic/zones/FillModule.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiText.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/utils/CameraViewFacing.h"

namespace {

// The pulse: a scale punch that writes the label as it ends, with a longer hop upward. The
// punch is a share of the panel's own scale: a world label's panel is scaled down to turn
// canvas units into metres (0.01), and a punch of half a unit added to that would blow the
// label up fifty-fold for a moment instead of making it pop by half.
constexpr glm::vec3 kPulseScale{0.5f, 0.5f, 0.5f};
constexpr glm::vec3 kPulseHop{0.0f, 0.3f, 0.0f};
constexpr float kPulseHopSeconds = 0.7f;
constexpr int kPulseVibrato = 10;
constexpr float kPulseElasticity = 1.0f;

constexpr glm::vec4 kFilledColour{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

FillModule::~FillModule() = default;

void FillModule::Init() {
    ENGINE_ASSERT(amountText != nullptr,
                  "FillModule::Init: amountText (the count label) is not set in the scene");
    auto& registry = GetScene().GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
    _currentFill = std::make_unique<IntPlayerPrefsHandler>(registry, prefsID, startFill);
    // The stock stays within 0..maxFill, so the stations' tests on it (spend while above 0,
    // full at the maximum) hold. Neither edge can be passed in play: a stock below zero is a
    // damaged save, read as empty; one above the maximum comes from a scene whose maximum
    // (or start) changed, and is read as full.
    Stock().ClampStored(0, std::max(maxFill, 0));

    amountText->text = AmountText();
    ShowEmpty(CurrentFill() == 0);
    _camera->FindCamera(GetScene());

    _textPulseTween->Kill(false);
    auto& tweens = GetScene().GetModule<engine::TweenManager>();
    engine::Transform& panel = GetTransform();
    // The label is written as the punch ends, from the stock at that moment, so changes
    // that come in quick succession show their sum once.
    engine::TweenHandle scale = tweens
                                    .PunchScale(panel, kPulseScale * panel.GetLocalScale(),
                                                kLabelDelay, kPulseVibrato, kPulseElasticity)
                                    .OnComplete([this] { amountText->text = AmountText(); });
    engine::TweenHandle hop =
        tweens.PunchPosition(panel, kPulseHop, kPulseHopSeconds, kPulseVibrato, kPulseElasticity);
    _textPulseTween = tweens.Sequence().Append(scale).Join(hop).SetAutoKill(false).Pause();
}

void FillModule::SpendFill() {
    IntPlayerPrefsHandler& stock = Stock();
    if (stock.Value() <= 0) {
        GetScene().GetLog().Warning("FillModule::SpendFill on the empty stock \"" + prefsID +
                                    "\": it stays at 0; spend only while CurrentFill > 0");
        return;
    }
    stock.Value(stock.Value() - 1);
    _textPulseTween->Restart();
    if (stock.Value() == 0) {
        ShowEmpty(true);
    }
}

void FillModule::Fill() {
    Stock().Value(maxFill);
    _textPulseTween->Restart();
    ShowEmpty(false);
}

bool FillModule::IsFull() const {
    return CurrentFill() >= maxFill;
}

int FillModule::CurrentFill() const {
    return Stock().Value();
}

void FillModule::LateUpdate() {
    FaceCamera();
}

void FillModule::OnDestroy() {
    _textPulseTween->Kill(false);
}

void FillModule::RemapReferences(const engine::CloneMap& map) {
    map.Remap(amountText);
    map.Remap(emptyObject);
}

FillModule::IntPlayerPrefsHandler& FillModule::Stock() const {
    ENGINE_ASSERT(_currentFill->get() != nullptr,
                  "FillModule: the stock was used before Init read it from the store");
    return **_currentFill;
}

std::string FillModule::AmountText() const {
    return fmt::format("{0}/{1}", CurrentFill(), maxFill);
}

void FillModule::ShowEmpty(bool empty) const {
    amountText->colour = empty ? emptyColor : kFilledColour;
    if (emptyObject != nullptr) {
        emptyObject->SetActive(empty);
    }
}

void FillModule::FaceCamera() {
    _camera->Face(GetTransform());
}
