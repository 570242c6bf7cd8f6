#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/actors/movement/RandomPositionGetter.h"
#include "game/actors/visitors/IVisitorCashDesk.h"
#include "game/clinic/zones/BaseActionZone.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
class PlayerPrefsRegistry;
}  // namespace Korvan::GameData::PPSave

class AnimationController;
class BasePeople;
class BuyArea;
class Money3DVisual;
class MoneyStackController;
class ProccessModule;
class VisitorController;
class VisitorQueueModule;

// The cash desk. Visitors who have their pet back queue in its line; a payment is a timed
// wait at the desk, after which the front visitor lays its banknote down and the note hops
// onto one of the money stacks on the table, the stacks taking notes in turn. The player
// collects the notes by standing still in the desk's zone: they leave the highest stack
// one every 0.2 s and each adds its value to the wallet.
//
// Until the cashier bot is bought, payments run only while the player stands in the zone
// (and one in progress starts again from zero when the player moves or leaves); with the
// bot, shown as a cashier figure behind the desk, they run by themselves for good. The bot
// is bought at the desk's own purchase area (buyBot), or raised elsewhere through
// "PaymentBotLevel" (the assistant screen); either way the desk switches at once.
//
// Stored: the notes on the table ("MoneyOnTable"), the bot level ("PaymentBotLevel") and
// the paid visits ("PlayerServicedCount"), each reported to analytics as a level start.
// A note stays counted on the table until its value is in the wallet, so closing the game
// at any moment neither loses a note nor pays one twice.
class MoneyZone final : public engine::Cloneable<MoneyZone, BaseActionZone>,
                        public IVisitorCashDesk {
public:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    // Seconds the player waits between two collected notes.
    static constexpr float kSpendPause = 0.2f;
    // Seconds the cashier waits after a visitor reached the paying spot before working.
    static constexpr float kBotLeadIn = 0.4f;
    // Seconds between the end of one visitor's payment and looking for the next.
    static constexpr float kAfterPayment = 0.7f;
    // Units (horizontal) within which the front visitor counts as on the paying spot.
    static constexpr float kOnSpotDistance = 1.0f;
    // The most notes a scene may put on the table at the first launch (startMoney).
    static constexpr int kMaxStartMoney = 1000;
    // The most notes laid out on the table as objects. A stored table beyond it (only an
    // edited or damaged save holds one) keeps the rest counted, and each note collected makes
    // room for one of them, so every note still reaches the wallet; the launch stays quick.
    static constexpr int kMaxNotesLaidOut = 200;

    MoneyZone();
    MoneyZone(const MoneyZone& other);
    ~MoneyZone() override;

    // Kind Money; opens the stored values, builds the stacks, lays the notes of the save
    // out on them (startMoney on a first launch), sets the cashier and, with the bot, starts
    // the payment loop. Called once, by the zone registry.
    void Init();

    // A visitor with its pet back joins the paying line.
    void EnqueueVisitor(VisitorController& visitor) override;
    // One note from a paying visitor goes on the table: counted at once, then it hops onto
    // the next stack in turn.
    void AddMoney(Money3DVisual& money);
    // The visitor's banknote object: set up on parent at localPosition, then AddMoney. An
    // object without a Money3DVisual is no note; it is removed, with an error in the log.
    void AddVisitorMoney(engine::GameObject& money, engine::Transform& parent,
                         glm::vec3 localPosition) override;

    // The cashier bot has been bought ("PaymentBotLevel" >= 0).
    bool BotIsActive() const;
    // No stack holds a note (true without stacks).
    bool IsEmpty() const;
    // Notes on the table as stored (>= 0 after Init): those on the stacks and those on
    // their way to the wallet that have not arrived yet.
    int MoneyOnTable() const;
    // Paid visits so far, >= 0.
    int PlayerServiceCount() const;
    // The stacks, in the order of the stack positions.
    const std::vector<MoneyStackController*>& MoneyStacks() const { return *_moneyStacks; }
    // A payment loop is running.
    bool IsPaymentRunning() const { return _paymentRoutine->IsRunning(); }

    // For a tutorial step to co_await: ends one frame after the next successful payment (a
    // payment made while nobody waited ends the next wait at once). The desk must outlive it.
    engine::Routine WaitForSuccessComplete() override;
    // Only the player uses the desk.
    bool CanInteract(const BasePeople& people) const override;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Settings, set per instance in the scene.
    // The paying line (non-owning, must be set).
    VisitorQueueModule* visitorQueue = nullptr;
    // Units between two notes in a stack, >= 0.
    float moneyHeight = 0.1f;
    // One stack of notes, a component of a template object (non-owning, must be set).
    MoneyStackController* stackPrefab = nullptr;
    // Where the stacks stand: one stack per candidate position, in Index order; the
    // stacks hang under its centre transform (the desk when it has none).
    RandomPositionGetter moneyStackPositions;
    // The progress timer shown at the desk during a payment (non-owning, must be set).
    ProccessModule* paymentTimer = nullptr;
    // The cashier bot's figure (non-owning, must be set); shown only with the bot.
    AnimationController* receptionMan = nullptr;
    // The floor marker where the player stands to take payments (non-owning, optional);
    // shown only without the bot.
    engine::GameObject* actionRound = nullptr;
    // Notes on the table at the very first launch, 1..kMaxStartMoney.
    int startMoney = 20;
    // The note laid out when the table is restored, a component of a template object
    // (non-owning, must be set).
    Money3DVisual* moneyPrefab = nullptr;
    // The purchase area of the cashier bot (non-owning, optional: without it the bot comes
    // only through "PaymentBotLevel").
    BuyArea* buyBot = nullptr;

protected:
    // Starts collecting for the player and, without the bot, a fresh payment loop; the
    // player faces the paying spot.
    glm::vec3 OnBeginAction(BasePeople& people) override;
    // Stops collecting and, without the bot, the payment (a payment timed to its end
    // stays paid); the player leaves its work pose.
    void OnCompleteAction(BasePeople& people, bool isComplete) override;

private:
    engine::Routine VisitorPaymentRoutine();
    engine::Routine SpendMoneyToUIRoutine(engine::Handle<BasePeople> people);
    void BuildStacks();
    void RestoreTable();
    MoneyStackController& NextStack();
    // Makes one note and places it in the stack's next slot, as a restored table has it.
    void LayOutNote(MoneyStackController& stack);
    // A note's value reached the wallet: it leaves the stored table.
    void NoteCollected();
    void StartPaymentLoop();
    void StopPaymentLoop();
    // The bot's purchase area was paid off.
    void BuyBot();
    // Switches the desk to running with the bot: cashier shown, marker and purchase area
    // hidden, a payment loop for good. Once only.
    void ActivateBot();
    void ReportPayment(const VisitorController& visitor, int levelNumber) const;
    void Unsubscribe();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::vector<MoneyStackController*>> _moneyStacks;
    engine::NotCloned<int> _lastStackIndex;
    // Notes of the stored table not laid out yet (see kMaxNotesLaidOut), >= 0.
    engine::NotCloned<int> _notesNotLaidOut;
    engine::NotCloned<engine::RoutineHandle> _spendMoneyToUIRoutine;
    engine::NotCloned<engine::RoutineHandle> _paymentRoutine;
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _botLevel;
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _moneyOnTable;
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _playerServiceCount;
    engine::NotCloned<bool> _paySuccess;
    // Whether the desk runs with the bot (cashier shown, loop for good).
    engine::NotCloned<bool> _botMode;
    engine::NotCloned<engine::SubscriptionId> _buyBotSubscription;
    engine::NotCloned<engine::Handle<BuyArea>> _subscribedBuyBot;
    engine::NotCloned<engine::SubscriptionId> _botLevelSubscription;
    engine::NotCloned<Korvan::GameData::PPSave::PlayerPrefsRegistry*> _registry;
    engine::NotCloned<std::weak_ptr<const void>> _registryLife;
};
