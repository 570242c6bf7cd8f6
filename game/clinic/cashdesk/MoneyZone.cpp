/*
 * Runs the cash desk: visitors in line pay, their notes pile up on stacks, and the player at the
 * desk sends them to the wallet. The payment loop times a visitor, counts the visit and lets the
 * visitor pay; it runs during the player's stay, or without the player once the bot is hired. A
 * second routine empties the stacks while the player stays. The stored note count rises when a
 * note is added and falls when its value is collected, so it also covers notes in the air.
 */
#include "game/clinic/cashdesk/MoneyZone.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/BasePeople.h"
#include "game/actors/people/FaceController.h"
#include "game/actors/people/WorkId.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/cashdesk/Money3DVisual.h"
#include "game/clinic/cashdesk/MoneyStackController.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/services/analytics/MultyAnalyticController.h"
#include "game/services/haptics/TapticController.h"

namespace {

using Game::TapticControl::TapticController;
using Game::TapticControl::TapticMode;
using Korvan::GameData::PPSave::PlayerPrefsRegistry;

constexpr const char* kBotLevelKey = Korvan::GameData::PPSave::StoredKeys::kPaymentBotLevel;
constexpr const char* kMoneyOnTableKey = Korvan::GameData::PPSave::StoredKeys::kMoneyOnTable;
constexpr const char* kServiceCountKey = Korvan::GameData::PPSave::StoredKeys::kPlayerServicedCount;

// glm's quaternion constructor takes w first, so this is the identity.
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

MoneyZone::MoneyZone() = default;
MoneyZone::MoneyZone(const MoneyZone& other) = default;
MoneyZone::~MoneyZone() = default;

void MoneyZone::Init() {
    ENGINE_ASSERT(*_moneyOnTable == nullptr,
                  "MoneyZone::Init runs once: the table is laid out from the save only once");
    ENGINE_ASSERT(visitorQueue != nullptr,
                  "MoneyZone::Init: visitorQueue (the paying line) is not set in the scene");
    ENGINE_ASSERT(stackPrefab != nullptr,
                  "MoneyZone::Init: stackPrefab (the money stack template) is not set");
    ENGINE_ASSERT(moneyPrefab != nullptr,
                  "MoneyZone::Init: moneyPrefab (the banknote template) is not set");
    ENGINE_ASSERT(paymentTimer != nullptr,
                  "MoneyZone::Init: paymentTimer (the desk's progress timer) is not set");
    ENGINE_ASSERT(receptionMan != nullptr,
                  "MoneyZone::Init: receptionMan (the cashier figure) is not set in the scene");

    BaseActionZone::Init(ActionID::Money);

    _moneyStacks->clear();
    _lastStackIndex = 0;
    _notesNotLaidOut = 0;
    PlayerPrefsRegistry& registry = GetScene().GetModule<PlayerPrefsRegistry>();
    // The -1 defaults here and for the table mean not yet set: no bot hired, and a table
    // RestoreTable has still to fill. A default of 0 would read as a hired bot and as a table
    // already emptied.
    _botLevel = std::make_unique<IntPlayerPrefsHandler>(registry, kBotLevelKey, -1);
    _moneyOnTable = std::make_unique<IntPlayerPrefsHandler>(registry, kMoneyOnTableKey, -1);
    _playerServiceCount = std::make_unique<IntPlayerPrefsHandler>(registry, kServiceCountKey, 0);
    (*_playerServiceCount)->ClampStored(0, std::numeric_limits<int>::max());

    // A level raised elsewhere (the assistant screen's payment-bot button) takes effect at
    // once, exactly as a purchase here would: otherwise the player would see no cashier
    // until the next launch, and could pay for the bot a second time at buyBot.
    _registry = &registry;
    _registryLife = registry.WatchLife();
    // The key is compared because the event passes it along with the value, so changes of other
    // keys can arrive here. A later raise, say from 0 to 1, ends in ActivateBot's early return.
    _botLevelSubscription = registry.OnCheckUpdateValue<int>().Subscribe(
        [desk = engine::MakeHandle(*this)](const std::string& key, const int& value) {
            if (desk && key == kBotLevelKey && value >= 0) {
                desk->ActivateBot();
            }
        });

    if (!BotIsActive() && buyBot != nullptr) {
        buyBot->Init(-1);
        _buyBotSubscription = buyBot->OnBuy.Subscribe([desk = engine::MakeHandle(*this)] {
            if (desk) {
                desk->BuyBot();
            }
        });
        _subscribedBuyBot = engine::MakeHandle(*buyBot);
    }
    if (buyBot != nullptr) {
        buyBot->GetGameObject().SetActive(false);
    }

    moneyStackPositions.Init(GetScene().GetRandom());
    paymentTimer->Init();
    visitorQueue->Init();

    // Stacks first: RestoreTable deals notes through NextStack, which divides by the number of
    // stacks.
    BuildStacks();
    RestoreTable();

    receptionMan->Init();
    receptionMan->Face().Happy(0.0f);
    const bool withBot = BotIsActive();
    receptionMan->GetGameObject().SetActive(withBot);
    if (actionRound != nullptr) {
        actionRound->SetActive(!withBot);
    }
    if (withBot) {
        _botMode = true;
        StartPaymentLoop();
    } else if (buyBot != nullptr && buyBot->IsBuyed()) {
        // The area was paid off but the game closed in the short pause before it announced
        // the purchase: the money is gone from the wallet, so the bot is owed.
        GetScene().GetLog().Warning(
            "MoneyZone: the cashier bot's area is paid but the bot was never delivered; "
            "delivering it now");
        // Comes after the figure, the timer and the queue are initialised, because it starts the
        // payment loop at once.
        BuyBot();
    }
}

void MoneyZone::EnqueueVisitor(VisitorController& visitor) {
    visitorQueue->EnqueueVisitor(visitor);
}

void MoneyZone::AddMoney(Money3DVisual& money) {
    ENGINE_ASSERT(*_moneyOnTable != nullptr,
                  "MoneyZone::AddMoney before Init: the desk has no table yet");
    // Counted before it lands: from this moment the note is the table's, whatever happens
    // to its hop.
    (*_moneyOnTable)->Value(Korvan::Extansions::SaturatingAdd(MoneyOnTable(), 1));
    NextStack().AddMoney(money);
}

void MoneyZone::AddVisitorMoney(engine::GameObject& money, engine::Transform& parent,
                                glm::vec3 localPosition) {
    Money3DVisual* note = money.GetComponent<Money3DVisual>();
    if (note == nullptr) {
        GetScene().GetLog().Error("MoneyZone: a visitor's banknote '" + money.GetName() +
                                  "' has no Money3DVisual; it is removed without a value");
        GetScene().Destroy(money);
        return;
    }
    note->Init(parent, localPosition);
    AddMoney(*note);
}

bool MoneyZone::BotIsActive() const {
    return *_botLevel != nullptr && (*_botLevel)->Value() >= 0;
}

// Looks at the stacks, not at the stored count: a note on its way to the wallet has left its stack
// but is still counted by MoneyOnTable.
bool MoneyZone::IsEmpty() const {
    return std::all_of(_moneyStacks->begin(), _moneyStacks->end(),
                       [](const MoneyStackController* stack) { return stack->MoneyCount() == 0; });
}

int MoneyZone::MoneyOnTable() const {
    return *_moneyOnTable != nullptr ? std::max((*_moneyOnTable)->Value(), 0) : 0;
}

int MoneyZone::PlayerServiceCount() const {
    return *_playerServiceCount != nullptr ? (*_playerServiceCount)->Value() : 0;
}

// Waits for a payment to be timed to its end, not for the notes to land. The flag is cleared here,
// so a further wait needs a further payment.
engine::Routine MoneyZone::WaitForSuccessComplete() {
    const engine::RoutineWait paid = engine::Until([this] { return *_paySuccess; });
    co_await paid;
    _paySuccess = false;
    co_await engine::NextFrame();
}

bool MoneyZone::CanInteract(const BasePeople& people) const {
    return dynamic_cast<const PlayerController*>(&people) != nullptr;
}

void MoneyZone::RemapReferences(const engine::CloneMap& map) {
    BaseActionZone::RemapReferences(map);
    map.Remap(visitorQueue);
    map.Remap(stackPrefab);
    moneyStackPositions.RemapReferences(map);
    map.Remap(paymentTimer);
    map.Remap(receptionMan);
    map.Remap(actionRound);
    map.Remap(moneyPrefab);
    map.Remap(buyBot);
}

void MoneyZone::OnDestroy() {
    Unsubscribe();
}

// The player's arrival starts collecting, and serving too unless the bot does it. Running routines
// are stopped before new ones start; two payment loops would serve the same visitor.
glm::vec3 MoneyZone::OnBeginAction(BasePeople& people) {
    StopRoutine(*_spendMoneyToUIRoutine);
    _spendMoneyToUIRoutine = StartRoutine(SpendMoneyToUIRoutine(engine::MakeHandle(people)));
    if (!*_botMode) {
        StopPaymentLoop();
        StartPaymentLoop();
    }
    return visitorQueue->VisitorPosition().MovePosition;
}

// Notes already flying still pay after the player leaves, since the flight belongs to the note.
// The bot's loop goes on without the player.
void MoneyZone::OnCompleteAction(BasePeople& people, bool /*isComplete*/) {
    StopRoutine(*_spendMoneyToUIRoutine);
    if (!*_botMode) {
        StopPaymentLoop();
    }
    people.WorkingAnimation(WorkId::Nothing);
}

engine::Routine MoneyZone::VisitorPaymentRoutine() {
    while (true) {
        const engine::RoutineWait someoneInLine =
            engine::While([this] { return visitorQueue->IsEmptyQueue(); });
        co_await someoneInLine;
        // An occupied line is not enough: the visitor may still be walking up, and the timer must
        // not start before it has arrived.
        const engine::RoutineWait onSpot =
            engine::Until([this] { return visitorQueue->PeekOnPosition(kOnSpotDistance); });
        co_await onSpot;

        const bool withBot = *_botMode;
        if (withBot) {
            co_await engine::WaitForSeconds(kBotLeadIn);
            receptionMan->WorkingAnimation(WorkId::Healing);
        }

        // Shared with the timer's callback, which may come after this loop was stopped.
        const auto timedOut = std::make_shared<bool>(false);
        paymentTimer->StartTimer(ActionID::Reception, ActionTime(),
                                 [timedOut](bool success) { *timedOut = success; });
        co_await paymentTimer->WaitForComplete();

        if (!*timedOut) {
            if (!withBot) {
                // The player moved or left: the visitor keeps its place and pays next time.
                co_return;
            }
            // Nothing stops the cashier's timer in play; should something do it, the bot
            // takes the same visitor again rather than stopping for good.
            receptionMan->WorkingAnimation(WorkId::Nothing);
            continue;
        }

        _paySuccess = true;
        if (withBot) {
            receptionMan->WorkingAnimation(WorkId::Nothing);
        }
        VisitorController* visitor = visitorQueue->DequeueVisitor();
        if (visitor != nullptr) {
            // Read before the count goes up, so reports number the payments from 0: the first one
            // stores 1 and reports 0.
            const int paidVisits = PlayerServiceCount();
            (*_playerServiceCount)->Value(Korvan::Extansions::SaturatingAdd(paidVisits, 1));
            ReportPayment(*visitor, paidVisits);
            co_await visitor->PaymentForServices(*this);
        }
        co_await engine::WaitForSeconds(kAfterPayment);
    }
}

engine::Routine MoneyZone::SpendMoneyToUIRoutine(engine::Handle<BasePeople> people) {
    // New notes start again at the first stack.
    _lastStackIndex = 0;
    // Remembers whether notes were being taken on the last round, so the animation is switched
    // when notes appear or run out and not for each note.
    bool working = false;
    // The handle is read anew each round, since the person may be destroyed during the pause; that
    // ends the routine. An empty table does not, so notes laid later are still picked up.
    while (BasePeople* person = people.Get()) {
        // The highest stack; the first of equal ones.
        MoneyStackController* highest = nullptr;
        for (MoneyStackController* stack : *_moneyStacks) {
            // Strictly greater keeps the earlier stack on a tie: with 3, 5 and 5 notes the second
            // is taken, which leaves 3, 4 and 5, and the third comes next.
            if (highest == nullptr || stack->MoneyCount() > highest->MoneyCount()) {
                highest = stack;
            }
        }
        if (highest == nullptr || highest->MoneyCount() == 0) {
            if (working && !person->IsFull()) {
                person->WorkingAnimation(WorkId::Nothing);
            }
            working = false;
        } else {
            if (!working && !person->IsFull()) {
                person->WorkingAnimation(WorkId::Healing);
            }
            working = true;
            TapticController::TriggerTaptic(TapticMode::Light);
            if (Money3DVisual* note = highest->SpendMoney()) {
                // Subscribed after the note has left, yet in time, as it pays when its 0.45 s rise
                // ends. The stored count drops then and not now.
                note->OnCollected.Subscribe([desk = engine::MakeHandle(*this)](int /*cost*/) {
                    if (desk) {
                        desk->NoteCollected();
                    }
                });
            }
            // A note still waiting takes the slot just freed, so a table above the limit looks
            // full until none wait. The stored count is left alone, as it included the waiting
            // notes from the start.
            if (*_notesNotLaidOut > 0) {
                --*_notesNotLaidOut;
                LayOutNote(*highest);
            }
        }
        // The pause stays kSpendPause: a shortening pause would empty a big table in a
        // blur the player cannot follow, and the wallet's count-up would lag far behind.
        co_await engine::WaitForSeconds(kSpendPause);
    }
}

void MoneyZone::BuildStacks() {
    engine::Transform* holder =
        moneyStackPositions.Center() != nullptr ? moneyStackPositions.Center() : &GetTransform();
    std::vector<glm::vec3> positions = moneyStackPositions.Positions();
    if (positions.empty()) {
        // Notes with no stack to go to could be neither shown nor collected.
        GetScene().GetLog().Error(
            "MoneyZone: moneyStackPositions gives no position; one stack stands at the desk");
        positions.push_back(GetTransform().GetPosition());
    }
    for (const glm::vec3& position : positions) {
        engine::GameObject& object =
            GetScene().Instantiate(stackPrefab->GetGameObject(), position, kNoRotation);
        object.GetTransform().SetParent(holder, true);
        MoneyStackController* stack = object.GetComponent<MoneyStackController>();
        stack->Init(moneyHeight);
        _moneyStacks->push_back(stack);
    }
}

void MoneyZone::RestoreTable() {
    // A stored -1 is a table not filled yet and gets startMoney; lower values are repaired to 0. A
    // table the player emptied holds 0, so it stays empty and does not get startMoney again.
    int notes = (*_moneyOnTable)->Value();
    if (notes == -1) {
        notes = std::max(startMoney, 0);
        (*_moneyOnTable)->Value(notes);
    } else if (notes < 0) {
        GetScene().GetLog().Warning("MoneyZone: \"MoneyOnTable\" holds " + std::to_string(notes) +
                                    "; the table starts empty");
        notes = 0;
        (*_moneyOnTable)->Value(notes);
    }
    // Each restored note is made at its slot and stays there: the table is as it was, with
    // no notes raining onto it at every launch.
    const int laidOut = std::min(notes, kMaxNotesLaidOut);
    *_notesNotLaidOut = notes - laidOut;
    // NextStack deals the notes round: 7 notes over 3 stacks give 3, 2 and 2. Were
    // kMaxNotesLaidOut 100 with 130 notes stored, 100 would be made here and 30 would wait for
    // SpendMoneyToUIRoutine.
    for (int i = 0; i < laidOut; ++i) {
        LayOutNote(NextStack());
    }
}

// Leaves the stored count alone: the note shown here is already in it, unlike one that comes
// through AddMoney.
void MoneyZone::LayOutNote(MoneyStackController& stack) {
    // NextPosition is in the stack's space while the new object is placed in the world, hence the
    // conversion; PlaceMoney then sets the same slot as a local position.
    const glm::vec3 slot = stack.GetTransform().TransformPoint(stack.NextPosition());
    engine::GameObject& object =
        GetScene().Instantiate(moneyPrefab->GetGameObject(), slot, kNoRotation);
    stack.PlaceMoney(*object.GetComponent<Money3DVisual>());
}

MoneyStackController& MoneyZone::NextStack() {
    const int count = static_cast<int>(_moneyStacks->size());
    // Needs at least one stack, which the fallback in BuildStacks ensures. With 3 stacks and a
    // stored index of 2, stack 2 is returned and the index wraps to 0.
    const int index = *_lastStackIndex % count;
    _lastStackIndex = (index + 1) % count;
    return *(*_moneyStacks)[static_cast<std::size_t>(index)];
}

// The floor of 0 keeps the count from falling to -1, which RestoreTable would take for a table not
// filled yet and stock with startMoney.
void MoneyZone::NoteCollected() {
    (*_moneyOnTable)->Value(std::max(MoneyOnTable() - 1, 0));
}

// Overwrites the routine kept before, so a running loop must be stopped first; it could no longer
// be stopped and both would serve the line.
void MoneyZone::StartPaymentLoop() {
    _paymentRoutine = StartRoutine(VisitorPaymentRoutine());
}

void MoneyZone::StopPaymentLoop() {
    // The timer first, so a payment being timed reports failure before its loop goes.
    paymentTimer->StopTimer();
    StopRoutine(*_paymentRoutine);
}

void MoneyZone::BuyBot() {
    if (buyBot != nullptr) {
        buyBot->GetGameObject().SetActive(false);
    }
    // Written only when no bot is stored, so a higher level bought elsewhere is not set back to 0.
    if (!BotIsActive()) {
        // Setting the level switches the desk through the key's notification.
        (*_botLevel)->Value(0);
    }
    ActivateBot();
}

void MoneyZone::ActivateBot() {
    if (*_botMode) {
        return;
    }
    // Set before the loop is restarted below, because the new loop reads it to choose the cashier;
    // it also makes a repeated call return early.
    _botMode = true;
    if (BuyArea* area = _subscribedBuyBot->Get()) {
        area->OnBuy.Unsubscribe(*_buyBotSubscription);
    }
    _subscribedBuyBot = engine::Handle<BuyArea>();
    if (buyBot != nullptr) {
        buyBot->GetGameObject().SetActive(false);
    }
    receptionMan->GetGameObject().SetActive(true);
    receptionMan->WorkingAnimation(WorkId::Nothing);
    if (actionRound != nullptr) {
        actionRound->SetActive(false);
    }
    // Ends a payment the player was timing; that visitor has not left the line, so the bot's loop
    // takes it from the start. Collecting is not touched, so the player goes on picking up notes.
    StopPaymentLoop();
    StartPaymentLoop();
}

void MoneyZone::ReportPayment(const VisitorController& visitor, int levelNumber) const {
    MultyAnalyticController* analytics = MultyAnalyticController::InstObj;
    if (analytics == nullptr) {
        GetScene().GetLog().Warning(
            "MoneyZone: no MultyAnalyticController is registered; a payment is not reported");
        return;
    }
    const BaseAnimal* pet = visitor.Pet();
    // Without a pet the report falls back to dog and healing; a kind other than Cat is also
    // reported as dog.
    const bool isCat = pet != nullptr && pet->AnimalType() == AnimalType::Cat;
    const bool washed = pet != nullptr && pet->StartRequiredCare() == CareId::Washing;
    analytics->StageStart(levelNumber, isCat ? "cat" : "dog", washed ? "washing" : "healing");
}

void MoneyZone::Unsubscribe() {
    if (BuyArea* area = _subscribedBuyBot->Get()) {
        area->OnBuy.Unsubscribe(*_buyBotSubscription);
    }
    _subscribedBuyBot = engine::Handle<BuyArea>();
    // The registry may be destroyed before the desk; its pointer must not be used then, which the
    // life watch tells.
    if (*_registry != nullptr && !_registryLife->expired()) {
        (*_registry)->OnCheckUpdateValue<int>().Unsubscribe(*_botLevelSubscription);
    }
    _registry = nullptr;
}
