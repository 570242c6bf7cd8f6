/*
 * Pins down how int, bool and string handlers hold a value in memory in front of the settings
 * store. Creation reads the key, or takes the default, and writes the result back. A later set to
 * a different value changes memory, logs a line, updates handlers of the same key and type, and
 * writes if AutoSave is on. Save writes on demand, and Clear returns to the default and removes
 * the key. Because the store is read at creation, a test that needs a stored value puts it there
 * before building the handler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/base/gamedata/BoolPlayerPrefsHandler.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/StringPlayerPrefsHandler.h"
#include "tests/game/base/gamedata/PlayerPrefsFixture.h"

namespace Korvan::GameData::PPSave::testing {
namespace {

TEST_F(PlayerPrefsTest, CreatingOnAnAbsentKeyTakesTheDefaultAndStoresIt) {
    const IntPlayerPrefsHandler level(_registry, "AssistantLevel", -1);
    const BoolPlayerPrefsHandler taptic(_registry, "TaptickEnable", true);
    const StringPlayerPrefsHandler regData(_registry, "RegData", "");

    EXPECT_EQ(level.Value(), -1);
    EXPECT_TRUE(taptic.Value());
    EXPECT_EQ(regData.Value(), "");
    // The second argument is what an absent key would give; it differs from the expected value, so
    // a default that was never stored fails here.
    EXPECT_EQ(_store.GetInt("AssistantLevel", 0), -1);
    EXPECT_EQ(_store.GetInt("TaptickEnable", 0), 1);
    ASSERT_TRUE(_store.HasKey("RegData"));
    EXPECT_EQ(_store.GetString("RegData", "absent"), "");
    EXPECT_EQ(_store.writes, 3);
    EXPECT_TRUE(level.AutoSave);
}

TEST_F(PlayerPrefsTest, CreatingOnAStoredKeyReadsItAndWritesItBack) {
    _store.SetInt("TutorialStep", 4);
    _store.SetString("RegData", "2024-05-01 10:00:00");
    // The two Set calls above count as writes too; without this reset the 2 expected below would
    // be 4.
    ResetCounts();

    const IntPlayerPrefsHandler step(_registry, "TutorialStep", 0);
    const StringPlayerPrefsHandler regData(_registry, "RegData", "");

    EXPECT_EQ(step.Value(), 4);
    EXPECT_EQ(regData.Value(), "2024-05-01 10:00:00");
    EXPECT_EQ(_store.writes, 2);
    EXPECT_TRUE(Lines().empty());  // creation of int and text handlers logs nothing
}

TEST_F(PlayerPrefsTest, AKeyHoldingAnotherKindReadsAsTheDefaultAndIsRewritten) {
    _store.SetString("MoneyCount", "12");
    const IntPlayerPrefsHandler money(_registry, "MoneyCount", 30);
    // The text "12" is not parsed into 12: a value of another kind counts as no value, so the
    // default 30 is taken, and writing it back turns the stored kind into Int.
    EXPECT_EQ(money.Value(), 30);
    EXPECT_EQ(_store.ReadAll().at("MoneyCount").Type(), engine::StoredType::Int);
}

// Only a damaged or edited save holds a value outside what it means; the owner holds it to
// its range once, right after creation, with one warning that names the key.
TEST_F(PlayerPrefsTest, ClampStoredHoldsAValueOutsideItsRangeWithOneWarning) {
    struct Case {
        int stored;
        int after;
        bool warned;
    };
    // Both ends belong to the range: 8 and 0 stay as they are without a warning, while 1'000'000
    // drops to 8 and -3 rises to 0. ClampStored returns true just when it had to move the value.
    const Case cases[] = {{1'000'000, 8, true}, {-3, 0, true}, {8, 8, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        _store.SetInt("WashStationFill", c.stored);
        ResetCounts();
        IntPlayerPrefsHandler fill(_registry, "WashStationFill", 5);
        // Marks where the log stands after creation, so that only lines from ClampStored are
        // searched.
        const std::size_t before = Lines().size();
        EXPECT_EQ(fill.ClampStored(0, 8), c.warned);
        EXPECT_EQ(fill.Value(), c.after);
        // The clamped value must reach the store as well as memory; the fallback -100 lies outside
        // the range and cannot pass for a result.
        EXPECT_EQ(_store.GetInt("WashStationFill", -100), c.after);
        const std::size_t warnings = static_cast<std::size_t>(
            std::count_if(Lines().begin() + static_cast<std::ptrdiff_t>(before), Lines().end(),
                          [](const engine::LogEntry& line) {
                              return line.level == engine::LogLevel::Warning &&
                                     line.text.find("\"WashStationFill\"") != std::string::npos;
                          }));
        EXPECT_EQ(warnings, c.warned ? 1u : 0u);
    }
}

TEST_F(PlayerPrefsTest, SettingANewValueWritesThroughAndLogsInYellow) {
    IntPlayerPrefsHandler money(_registry, "MoneyCount", 0);
    ResetCounts();

    money.Value(10);

    EXPECT_EQ(money.Value(), 10);
    EXPECT_EQ(_store.GetInt("MoneyCount", 0), 10);
    EXPECT_EQ(_store.writes, 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(Lines()[0].text, SaveLine("MoneyCount", "10"));
}

TEST_F(PlayerPrefsTest, SettingTheCurrentValueDoesNothing) {
    IntPlayerPrefsHandler money(_registry, "MoneyCount", 7);
    StringPlayerPrefsHandler regData(_registry, "RegData", "a");
    int notifications = 0;
    // Listens on the registry's list for int values, so it would catch a repeated 7 from money;
    // the text handler's set is judged by writes and log lines alone.
    _registry.OnCheckUpdateValue<int>().Subscribe(
        [&](const std::string&, const int&) { ++notifications; });
    ResetCounts();

    money.Value(7);
    regData.Value("a");

    EXPECT_EQ(_store.writes, 0);
    EXPECT_EQ(notifications, 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PlayerPrefsTest, HandlersOfOneKeyStayInStepWithoutASecondWrite) {
    IntPlayerPrefsHandler cashDesk(_registry, "PaymentBotLevel", -1);
    IntPlayerPrefsHandler assistantScreen(_registry, "PaymentBotLevel", -1);
    const IntPlayerPrefsHandler other(_registry, "AssistantLevel", -1);
    ResetCounts();

    // The new value travels through the registry to the handler with the same key, which takes it
    // into memory only, as the setter has already stored it. The handler on "AssistantLevel" hears
    // of it too but keeps -1, since its key differs.
    cashDesk.Value(0);

    EXPECT_EQ(assistantScreen.Value(), 0);
    EXPECT_EQ(other.Value(), -1);
    EXPECT_EQ(_store.writes, 1);
    EXPECT_EQ(Lines().size(), 1u);

    // Neither handler is the main one: a set on the second reaches the first in the same way.
    assistantScreen.Value(3);
    EXPECT_EQ(cashDesk.Value(), 3);
    EXPECT_EQ(_store.GetInt("PaymentBotLevel", 0), 3);
}

TEST_F(PlayerPrefsTest, HandlersOfDifferentTypesOnOneKeyAreNotInStep) {
    IntPlayerPrefsHandler asInt(_registry, "Shared", 0);
    const BoolPlayerPrefsHandler asBool(_registry, "Shared", false);

    // Updates are passed on per value type, so the bool handler keeps false in memory although the
    // store now holds 1 under its key.
    asInt.Value(1);

    EXPECT_FALSE(asBool.Value());
    EXPECT_EQ(_store.GetInt("Shared", 0), 1);
}

TEST_F(PlayerPrefsTest, TheStoreIsReadOnlyAtCreation) {
    const IntPlayerPrefsHandler step(_registry, "TutorialStep", 0);
    // Writing straight to the store goes past the handler, which goes on answering from memory.
    _store.SetInt("TutorialStep", 9);
    EXPECT_EQ(step.Value(), 0);
}

TEST_F(PlayerPrefsTest, WithAutoSaveOffAValueStaysInMemoryUntilSave) {
    IntPlayerPrefsHandler money(_registry, "MoneyCount", 100);
    money.AutoSave = false;
    ResetCounts();

    // With AutoSave off only the store write is held back: memory changes and the line is logged
    // at once, so 150 is announced while the store still holds 100.
    money.Value(150);

    EXPECT_EQ(money.Value(), 150);
    EXPECT_EQ(_store.GetInt("MoneyCount", 0), 100);
    EXPECT_EQ(_store.writes, 0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, SaveLine("MoneyCount", "150"));

    money.Save();
    EXPECT_EQ(_store.GetInt("MoneyCount", 0), 150);
    EXPECT_EQ(_store.writes, 1);
    EXPECT_EQ(Lines().size(), 1u);  // Save logs nothing
}

TEST_F(PlayerPrefsTest, SaveWritesEvenAnUnchangedValueButNotWhenSavingIsOff) {
    IntPlayerPrefsHandler money(_registry, "MoneyCount", 5);
    ResetCounts();

    // Save does not compare with the stored value, so writing 5 over 5 counts as one write.
    money.Save();
    EXPECT_EQ(_store.writes, 1);

    // CanSaveData belongs to the registry and outranks an explicit Save: 6 stays in memory and the
    // store keeps 5. AutoSave is off as well, so the Save call is the one attempt to write.
    _registry.CanSaveData = false;
    money.AutoSave = false;
    money.Value(6);
    money.Save();
    EXPECT_EQ(_store.writes, 1);
    EXPECT_EQ(_store.GetInt("MoneyCount", 0), 5);
}

TEST_F(PlayerPrefsTest, BoolReadsTrueOnlyForAStoredOne) {
    struct Case {
        int stored;
        bool defaultValue;
        bool value;
        int writtenBack;
    };
    // Each default is the opposite of the expected value, so falling back to it would fail. A
    // present key wins over the default even when it holds 2 or -1: both read as false and are
    // written back as 0.
    for (const Case& c : {Case{1, false, true, 1}, Case{0, true, false, 0}, Case{2, true, false, 0},
                          Case{-1, true, false, 0}}) {
        _store.SetInt("Analityc.IsFirstPurchase", c.stored);
        const BoolPlayerPrefsHandler flag(_registry, "Analityc.IsFirstPurchase", c.defaultValue);
        EXPECT_EQ(flag.Value(), c.value) << "stored " << c.stored;
        // 99 is neither 0 nor 1, so a missing key cannot be taken for a written flag.
        EXPECT_EQ(_store.GetInt("Analityc.IsFirstPurchase", 99), c.writtenBack)
            << "stored " << c.stored;
    }
    _store.DeleteKey("Analityc.IsFirstPurchase");
    const BoolPlayerPrefsHandler absent(_registry, "Analityc.IsFirstPurchase", false);
    EXPECT_FALSE(absent.Value());
    EXPECT_EQ(_store.GetInt("Analityc.IsFirstPurchase", 99), 0);
}

TEST_F(PlayerPrefsTest, SaveLinesShowValuesInTheirTextForm) {
    BoolPlayerPrefsHandler taptic(_registry, "TaptickEnable", true);
    StringPlayerPrefsHandler regData(_registry, "RegData", "");
    IntPlayerPrefsHandler money(_registry, "MoneyCount", 0);
    ResetCounts();

    // The handler starts at true, so false has to come first; setting true right away would change
    // nothing and log no line, leaving fewer than the four expected.
    taptic.Value(false);
    taptic.Value(true);
    regData.Value("05/01/2024 10:00:00");
    money.Value(-25);

    ASSERT_EQ(Lines().size(), 4u);
    // The log spells a bool as a word, while the store holds it as 0 or 1.
    EXPECT_EQ(Lines()[0].text, SaveLine("TaptickEnable", "False"));
    EXPECT_EQ(Lines()[1].text, SaveLine("TaptickEnable", "True"));
    EXPECT_EQ(Lines()[2].text, SaveLine("RegData", "05/01/2024 10:00:00"));
    EXPECT_EQ(Lines()[3].text, SaveLine("MoneyCount", "-25"));
    EXPECT_EQ(_store.GetInt("TaptickEnable", 0), 1);
}

TEST_F(PlayerPrefsTest, TypeCodesAndTheWrongTypeNote) {
    const IntPlayerPrefsHandler asInt(_registry, "a", 0);
    const StringPlayerPrefsHandler asText(_registry, "b", "");
    // Checked before the bool handler exists, so the single line found later can only come from
    // creating that one.
    EXPECT_TRUE(Lines().empty());
    const BoolPlayerPrefsHandler asBool(_registry, "c", false);

    EXPECT_EQ(asInt.TypeCode(), 0);
    EXPECT_EQ(asText.TypeCode(), 2);
    EXPECT_EQ(asBool.TypeCode(), -1);
    EXPECT_EQ(PlayerPrefsTypeCode<float>(), 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(Lines()[0].text,
              "<color=#7F7F7F>bool is wrong type for PlayerPrefs! Если так задумано и нет "
              "конфликтов - все нормально, забей</color>");
}

TEST_F(PlayerPrefsTest, ClearResetsToTheDefaultAndRemovesTheKey) {
    IntPlayerPrefsHandler fill(_registry, "WashFill", 5);
    IntPlayerPrefsHandler sameKey(_registry, "WashFill", 5);
    // Moves both handlers to 9, so the clear below has to bring the second one back as well.
    fill.Value(9);
    ResetCounts();
    // Starts as true so that the test also fails if OnClear never runs.
    bool keyPresentAtClear = true;
    int clears = 0;
    fill.OnClear.Subscribe([&] {
        ++clears;
        // Looks at the store while the event is being raised, which shows that the key is removed
        // before subscribers are told.
        keyPresentAtClear = _store.HasKey("WashFill");
    });

    fill.Clear();

    EXPECT_EQ(fill.Value(), 5);
    EXPECT_EQ(sameKey.Value(), 5);
    EXPECT_FALSE(_store.HasKey("WashFill"));
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(keyPresentAtClear);
    ASSERT_EQ(Lines().size(), 1u);
    // Going back from 9 to 5 is logged like an ordinary set, and once only although two handlers
    // share the key.
    EXPECT_EQ(Lines()[0].text, SaveLine("WashFill", "5"));
}

TEST_F(PlayerPrefsTest, ClearAtTheDefaultOrWithAutoSaveOffStillRemovesTheKey) {
    IntPlayerPrefsHandler atDefault(_registry, "A", 1);
    IntPlayerPrefsHandler manual(_registry, "B", 1);
    manual.AutoSave = false;
    manual.Value(4);
    // Puts 4 into the store by hand, as AutoSave is off, so the clear finds a value that differs
    // from the default both in memory and in the store.
    manual.Save();
    ResetCounts();

    atDefault.Clear();
    manual.Clear();

    EXPECT_FALSE(_store.HasKey("A"));
    EXPECT_FALSE(_store.HasKey("B"));
    EXPECT_EQ(manual.Value(), 1);
    // Clearing neither handler writes the default: one already holds it and the other has AutoSave
    // off. Removing a key is counted in deletes, not here.
    EXPECT_EQ(_store.writes, 0);
    EXPECT_EQ(Lines().size(), 1u);  // only the manual handler's value changed
}

}  // namespace
}  // namespace Korvan::GameData::PPSave::testing
