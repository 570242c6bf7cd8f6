/*
 * Feeds broken scene texts to the scene loader and checks that the load fails with the expected
 * problems, naming the file, the path inside its JSON and the words of the message. A table of
 * cases drives one parameterized test: gtest hands it one entry at a time, the test gathers the
 * entry's templates, loads the scene text and compares the problem list with the entry in both
 * content and number. The plain tests after it cover a load option that demands a playable scene,
 * the exact text of the joined message, and the escaping of keys in paths. Every test builds its
 * own registry and loader, so tests share nothing but the constant table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/data/SceneTestSupport.h"

namespace scene_test {
namespace {

// One problem a case waits for. HasProblem compares path and file as a whole but searches for the
// fragment anywhere in the message, so a row fixes the place exactly and the wording only as far
// as it quotes it.
struct Expected {
    // A JSON Pointer with zero-based indexes: "/objects/1/components/0/settings/cost" lies in the
    // first component of the second object. The empty string is the document root, where a missing
    // top-level key is expected because it has no place of its own. A missing setting is expected
    // at the settings path even if the component has no "settings" key, as with OpenRoomZone in
    // MissingRequiredSettings.
    std::string path;
    // May be cut short, as in "-20000 is out of range for a position". When several rows share a
    // path, as the missing settings of MoneyZone do, each fragment must tell its problem from the
    // others: rows are looked up separately, so two loose fragments could both be met by the same
    // problem.
    std::string fragment;
    // The default has to equal the name the parameterized test gives the scene. Rows about a
    // template name its file as a third value, such as "pair.json".
    std::string file = "scene.json";
};

// The table fills this by position, so the order of the fields matters, and a new field belongs at
// the end with a default. A case that needs inlineTemplates but no asset templates has to pass an
// empty list in between, as FileStructure does.
struct ProblemCase {
    // Becomes the last part of the gtest name, so it must be unique in the table, not empty, and
    // made of letters, digits or underscores; gtest aborts when it registers a name that breaks
    // this.
    std::string name;
    // Handed to the loader as raw text and not parsed here first, so a case can hold what a JSON
    // library would drop or refuse to write, such as a key given twice or 1e400.
    std::string scene;
    // The order of the rows is free, but their number is not: it is compared with the number of
    // problems reported.
    std::vector<Expected> expected;           // every problem the load must report, and no other
    // Read from the templates folder of the test assets, without the ".json" in the name: "coin"
    // is templates/coin.json.
    std::vector<std::string> templates = {};  // test asset templates by name
    // Templates written in the case itself, for broken ones that need no asset file. The source
    // name "pair.json" is what the scene refers to as "template:pair". A template is checked even
    // if the scene never refers to it: in FileStructure nothing uses bad.json, yet its parse error
    // is expected.
    std::vector<sd::SceneSource> inlineTemplates = {};
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ProblemCase.
// Without it gtest would print a failing parameter as the raw bytes of the struct.
void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.name;
}

// Pieces the cases share: a text label and a purchase area with its key.
constexpr const char* kLabel =
    R"({"id": "label", "components": [{"type": "UiText", "id": "text"}]})";

// Builds the text of one object with a single BuyArea. The component gets the object's id plus
// "-zone", because objects and components share one set of ids and using the id twice would add a
// duplicate id problem to the case.
std::string Area(const std::string& id, const std::string& costID) {
    // Area("a", "Room") gives {"id": "a", "components": [{"type": "BuyArea", "id": "a-zone",
    // "settings": {"costID": "Room"}}]}. Both arguments are pasted in without escaping, so a quote
    // or backslash in them would break the JSON.
    return R"({"id": ")" + id + R"(", "components": [{"type": "BuyArea", "id": ")" + id +
           R"(-zone", "settings": {"costID": ")" + costID + R"("}}]})";
}

// To work out a path, count the objects of the finished text, pasted pieces included: in
// StoredKeys the areas a to d are objects 0 to 3, kLabel is 4 and the two FillModules are 5 and 6,
// so the second clash over "Room" is expected at /objects/5. Texts that paste kLabel after a
// literal wrap that literal in std::string, because + cannot join two C strings.
const std::vector<ProblemCase>& Cases() {
    // Numbers are refused at different limits. 1e39 fits a double but not a float, whose largest
    // value is about 3.4e38, and is expected to fail with the range of its setting; 1e400 is
    // beyond a double, about 1.8e308, and fails as "out of range for a number". 3000000000 does
    // not fit a 32-bit int and must appear unchanged in the message: wrapped, it would read
    // -1294967296.
    static const std::vector<ProblemCase> cases = {
        {"UnknownComponentType",
         R"({"objects": [{"id": "a", "components": [{"type": "BoxColider"}, {"type": "Teleporter"}]}]})",
         {{"/objects/0/components/0/type",
           "unknown component type \"BoxColider\", did you mean \"BoxCollider\"?"},
          {"/objects/0/components/1/type", "unknown component type \"Teleporter\""}}},
        {"UnknownSetting",
         R"({"objects": [{"components": [{"type": "BoxCollider", "settings": {"sise": [1, 1, 1], "about": "fine"}}]}]})",
         {{"/objects/0/components/0/settings/sise",
           "unknown setting of BoxCollider, did you mean \"size\"?"}}},
        {"MissingRequiredSettings",
         R"({"objects": [{"components": [{"type": "FillModule", "settings": {"maxFill": 12}}]},
                         {"components": [{"type": "OpenRoomZone"}]}]})",
         {{"/objects/0/components/0/settings",
           "missing required setting \"amountText\" of FillModule"},
          {"/objects/0/components/0/settings",
           "missing required setting \"prefsID\" of FillModule"},
          {"/objects/1/components/0/settings",
           "missing required setting \"downSlideBaseObject\" of OpenRoomZone"},
          {"/objects/1/components/0/settings", "missing required setting \"buyArea\""}}},
        {"RequiredReferenceNull",
         std::string(R"({"objects": [)") + kLabel +
             R"(, {"components": [{"type": "FillModule", "settings": {"amountText": null, "prefsID": "Soap"}}]}]})",
         {{"/objects/1/components/0/settings/amountText", "a required setting cannot be null"}}},
        {"WrongValueTypes",
         R"({"objects": [
              {"components": [{"type": "BuyArea", "settings": {"costID": "A", "actionTime": "2", "cost": 2.5}}]},
              {"components": [{"type": "BoxCollider", "settings": {"isTrigger": 1, "size": [1, 2], "center": [0, "1", 0]}}]},
              {"components": [{"type": "UiText", "settings": {"text": 5, "colour": "red"}}]},
              {"components": [{"type": "Money3DVisual", "settings": {"cost": 3000000000}}]}]})",
         {{"/objects/0/components/0/settings/actionTime", "expected a number, got \"2\""},
          {"/objects/0/components/0/settings/cost", "expected a whole number, got 2.5"},
          {"/objects/1/components/0/settings/isTrigger", "expected true or false, got 1"},
          {"/objects/1/components/0/settings/size", "expected an array of 3 numbers, got [1,2]"},
          {"/objects/1/components/0/settings/center",
           "expected an array of 3 numbers, got [0,\"1\",0]"},
          {"/objects/2/components/0/settings/text", "expected a string, got 5"},
          {"/objects/2/components/0/settings/colour",
           "expected an array of 4 numbers, got \"red\""},
          {"/objects/3/components/0/settings/cost",
           "3000000000 is out of range for cost (at least 1, at most 1000000)"}}},
        // Numbers beyond a float's range are no float: read, they would be infinite.
        {"NumbersTooLargeForAFloat",
         R"({"objects": [
              {"components": [{"type": "BuyArea", "settings": {"costID": "A", "actionTime": 1e39}}]},
              {"transform": {"position": [0, -1e300, 0]}}]})",
         {{"/objects/0/components/0/settings/actionTime",
           "1e+39 is out of range for actionTime (above 0, at most 3600)"},
          {"/objects/1/transform/position/1",
           "-1e+300 is out of range for a position (at most 10000 units from the parent"}}},
        {"EnumsByNameOrNumberOnly",
         std::string(R"({"objects": [)") + kLabel + R"(,
              {"components": [{"type": "FillModule", "settings": {"amountText": "text", "prefsID": "A", "filledType": "Soap"}}]},
              {"components": [{"type": "FillModule", "settings": {"amountText": "text", "prefsID": "B", "filledType": 7}}]},
              {"components": [{"type": "FilledObjects", "settings": {"filledType": "wash"}}]}]})",
         {{"/objects/1/components/0/settings/filledType",
           "expected one of None, Heal, Wash, Eat (or its number), got \"Soap\""},
          {"/objects/2/components/0/settings/filledType",
           "expected one of None, Heal, Wash, Eat (or its number), got 7"},
          {"/objects/3/components/0/settings/filledType", "did you mean \"Wash\"?"}}},
        {"RecordsAndLists",
         R"({"objects": [
              {"id": "t", "components": [{"type": "UiImage", "id": "bar"},
                {"type": "ProccessModule", "settings": {"proccessTimer": "bar", "baseActionIcon": "t", "actionIcon": "bar",
                  "actionsIcons": [{"Sprite": "x"}, {"ActionID": "Wash", "Icon": "y"}, "Wash"]}}]},
              {"components": [{"type": "VisitorQueueModule", "settings": {"visitorPosition": "t", "queuePositions": "t"}}]},
              {"components": [{"type": "RandomPositionGetterObject", "settings": {"randomPositionGetter": [1, 2]}}]}]})",
         {{"/objects/0/components/1/settings/actionsIcons/0",
           "missing required setting \"ActionID\" of ActionIcons"},
          {"/objects/0/components/1/settings/actionsIcons/1/Icon",
           "unknown setting of ActionIcons"},
          {"/objects/0/components/1/settings/actionsIcons/2",
           "expected an object of ActionIcons settings, got \"Wash\""},
          {"/objects/1/components/0/settings/queuePositions", "expected an array, got \"t\""},
          {"/objects/2/components/0/settings/randomPositionGetter",
           "expected an object of RandomPositionGetter settings"},
          // The getter keeps its defaults, a grid without a centre, which the check tells.
          {"/objects/2/components/0/settings/randomPositionGetter/centerTransform",
           "a grid or a circle of positions needs its centre"}}},
        {"DanglingReferences",
         R"({"objects": [{"id": "area", "components": [{"type": "BuyArea", "settings": {
              "costID": "A", "assistantPosition": "aera", "baseFill": "nowhere"}}]}]})",
         {{"/objects/0/components/0/settings/assistantPosition",
           "no object or component with id \"aera\" in this file, did you mean \"area\"?"},
          {"/objects/0/components/0/settings/baseFill",
           "no object or component with id \"nowhere\" in this file"}}},
        {"ReferencesOfTheWrongKind",
         R"({"objects": [
              {"id": "door", "components": [{"type": "BoxCollider", "id": "trigger"}]},
              {"components": [{"type": "BuyArea", "settings": {"costID": "A", "assistantPosition": "trigger", "baseFill": 5}}]},
              {"components": [{"type": "OpenRoomZone", "settings": {"downSlideBaseObject": "door", "buyArea": "door"}}]},
              {"components": [{"type": "OpenRoomZone", "settings": {"downSlideBaseObject": "trigger", "buyArea": "trigger"}}]}]})",
         {{"/objects/1/components/0/settings/assistantPosition",
           "\"trigger\" is a component (BoxCollider); a Transform setting takes an object id"},
          {"/objects/1/components/0/settings/baseFill", "expected an id (a string) or null, got 5"},
          {"/objects/2/components/0/settings/buyArea",
           "\"door\" is an object; a BuyArea setting takes the id of a component"},
          {"/objects/3/components/0/settings/downSlideBaseObject",
           "\"trigger\" is a component (BoxCollider); a GameObject setting takes an object id"},
          {"/objects/3/components/0/settings/buyArea",
           "\"trigger\" is a BoxCollider, expected a BuyArea"}}},
        {"DuplicateIds",
         R"({"objects": [{"id": "a", "components": [{"type": "BoxCollider", "id": "b"}, {"type": "TriggerModule", "id": "a"}]},
                         {"id": "b"}, {"id": "a"}]})",
         {{"/objects/0/components/1/id", "duplicate id \"a\" (first at /objects/0/id)"},
          {"/objects/1/id", "duplicate id \"b\" (first at /objects/0/components/0/id)"},
          {"/objects/2/id", "duplicate id \"a\" (first at /objects/0/id)"}}},
        {"ParentsThatCannotBe",
         R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "c"}, {"id": "c", "parent": "a"},
                         {"id": "d", "parent": "d"}, {"id": "e", "parent": "a"},
                         {"id": "f", "parent": "nobody"}, {"id": "g", "parent": "h"},
                         {"id": "x", "components": [{"type": "TriggerModule", "id": "h"}]},
                         {"id": "i", "parent": 4}]})",
         {{"/objects/0/parent", "parent cycle: \"a\" -> \"b\" -> \"c\" -> \"a\""},
          {"/objects/1/parent", "parent cycle: \"a\" -> \"b\" -> \"c\" -> \"a\""},
          {"/objects/2/parent", "parent cycle: \"a\" -> \"b\" -> \"c\" -> \"a\""},
          {"/objects/3/parent", "parent cycle: \"d\" -> \"d\""},
          {"/objects/5/parent", "no object with id \"nobody\" in this file"},
          {"/objects/6/parent", "\"h\" is a component (TriggerModule); a parent is an object id"},
          {"/objects/8/parent", "expected an object id or null, got 4"}}},
        {"StoredKeys",
         std::string(R"({"objects": [)") + Area("a", "Room") + "," + Area("b", "Room") + "," +
             Area("c", "MoneyCount") + "," + Area("d", "") + "," + kLabel + R"(,
              {"components": [{"type": "FillModule", "settings": {"amountText": "text", "prefsID": "Room"}}]},
              {"components": [{"type": "FillModule", "settings": {"amountText": "text", "prefsID": "Soap"}}]}]})",
         {{"/objects/1/components/0/settings/costID",
           "stored key \"Room\" is already used at /objects/0/components/0/settings/costID; each "
           "needs its own"},
          {"/objects/2/components/0/settings/costID",
           "stored key \"MoneyCount\" is one of the game's own stored keys"},
          {"/objects/3/components/0/settings/costID", "a stored key cannot be empty"},
          {"/objects/5/components/0/settings/prefsID",
           "stored key \"Room\" is already used at /objects/0/components/0/settings/costID"}}},
        {"Templates",
         R"({"objects": [{"components": [
              {"type": "PlayerMoneyController", "settings": {"moneySpritePrefab": "template:note"}},
              {"type": "FixOnWordPosition", "settings": {"fixedObjects": [
                {"fixedObject": "template:coins"}, {"fixedObject": "template:coin/hand"},
                {"fixedObject": "template:pair"}]}}]}]})",
         {{"/objects/0/components/0/settings/moneySpritePrefab",
           "the root object of \"template:note\" has no PlayerMoneyVisual"},
          {"/objects/0/components/1/settings/fixedObjects/0/fixedObject",
           "no template named \"coins\", did you mean \"coin\"?"},
          {"/objects/0/components/1/settings/fixedObjects/1/fixedObject",
           "template \"coin\" has no object or component with id \"hand\""},
          {"/objects",
           "a template has exactly one root object (one without a parent), found 2: \"left\", "
           "\"right\"",
           "pair.json"},
          {"/objects/0/components/0/settings/fixedObjects/0/fixedObject",
           "no object or component with id \"scene-thing\" in this file", "pair.json"}},
         {"note", "coin"},
         {sd::SceneSource{"pair.json", R"({"objects": [{"id": "left", "components": [
             {"type": "FixOnWordPosition", "settings": {"fixedObjects": [{"fixedObject": "scene-thing"}]}}]},
             {"id": "right"}]})"}}},
        {"FileStructure",
         R"({"object": [], "about": "no objects here", "navigation": {"setings": {}}})",
         {{"", "missing \"objects\""},
          {"/object",
           "unknown key of a scene file (allowed: objects, navigation), did you mean \"objects\"?"},
          {"/navigation/setings", "unknown setting of SceneNavigation, did you mean \"settings\"?"},
          {"/objects", "a template needs one root object, found none", "empty.json"},
          {"", "not valid JSON: parse error at line 1, column 14", "bad.json"},
          {"", "expected an object with \"objects\", got [1,2]", "list.json"},
          {"/navigation", "unknown key of a template file (allowed: objects)", "nav.json"}},
         {},
         {sd::SceneSource{"empty.json", R"({"objects": []})"},
          sd::SceneSource{"bad.json", R"({"objects": [}})"}, sd::SceneSource{"list.json", "[1, 2]"},
          sd::SceneSource{"nav.json", R"({"navigation": {}, "objects": [{"id": "n"}]})"}}},
        {"ObjectStructure",
         R"({"objects": [
              {"id": "template:x", "component": []},
              {"id": "", "components": {"type": "BoxCollider"}},
              {"id": 3, "components": [{"settings": {}}, {"type": 4}, "BoxCollider", {"type": "BoxCollider", "enabled": "no", "kind": 1}]},
              {"transform": {"position": [1, 2, 3], "rotatoin": [0, 90, 0], "scale": 2}, "active": "yes", "tag": 1, "name": null},
              [1, 2]]})",
         {{"/objects/0/id", "ids cannot begin with \"template:\""},
          {"/objects/0/component",
           "unknown key of an object (allowed: id, name, tag, active, transform, parent, "
           "components), did you mean \"components\"?"},
          {"/objects/1/id", "expected a non-empty string, got \"\""},
          {"/objects/1/components", "expected an array, got {\"type\":\"BoxCollider\"}"},
          {"/objects/2/id", "expected a non-empty string, got 3"},
          {"/objects/2/components/0", "missing \"type\""},
          {"/objects/2/components/1/type", "expected a component type name, got 4"},
          {"/objects/2/components/2", "expected an object with a \"type\", got \"BoxCollider\""},
          {"/objects/2/components/3/enabled", "expected true or false, got \"no\""},
          {"/objects/2/components/3/kind",
           "unknown key of a component (allowed: type, id, enabled, settings)"},
          {"/objects/3/transform/rotatoin",
           "unknown key of a transform (allowed: position, rotation, scale), did you mean "
           "\"rotation\"?"},
          {"/objects/3/transform/scale", "expected an array of 3 numbers, got 2"},
          {"/objects/3/active", "expected true or false, got \"yes\""},
          {"/objects/3/tag", "expected a string, got 1"},
          {"/objects/3/name", "expected a string, got null"},
          {"/objects/4", "expected an object, got [1,2]"}}},
        {"FactoryArguments",
         R"({"objects": [{"components": [
              {"type": "Animator"},
              {"type": "Animator", "settings": {"controller": "nope"}},
              {"type": "Animator", "settings": {"controller": "../animation/door"}},
              {"type": "Animator", "settings": {"controller": 1, "speed": 2}}]}]})",
         {{"/objects/0/components/0/settings",
           "missing required setting \"controller\" of Animator"},
          {"/objects/0/components/1/settings/controller",
           "the animator controller file cannot be opened"},
          {"/objects/0/components/2/settings/controller", "is not an animator controller name"},
          {"/objects/0/components/3/settings/controller",
           "expected the name of an animator controller (a file in animation/ without \".json\"), "
           "got 1"},
          {"/objects/0/components/3/settings/speed", "unknown setting of Animator"}}},
        {"FilledByTheLoaderOnly",
         R"({"objects": [{"id": "p", "components": [{"type": "PlayerTriggers", "id": "t"},
              {"type": "PlayerController", "settings": {"playerTriggers": "t", "joystick": "stick"}}]}]})",
         {{"/objects/0/components/1/settings/joystick",
           "\"joystick\" of PlayerController is not set from files: the loader fills it"}}},
        // What a level designer can get wrong in values: each is a problem at its path, saying
        // what is wrong with it.
        {"NumberBeyondAnyNumberType",
         R"({"objects": [{"id": "a", "transform": {"position": [0, 1e400, 0]}}]})",
         {{"/objects/0/transform/position/1", "1e400 is out of range for a number"}}},
        {"IntegerOf401Digits",
         R"({"objects": [{"components": [{"type": "Money3DVisual", "settings": {"cost": )" +
             std::string(401, '9') + "}}]}]}",
         {{"/objects/0/components/0/settings/cost", "(401 digits) is out of range for a number"}}},
        {"KeyGivenTwice",
         R"({"objects": [{"id": "a"}], "objects": [{"id": "b", "id": "c"}]})",
         {{"/objects", "\"objects\" is given twice in this object"},
          {"/objects/0/id", "\"id\" is given twice in this object"}}},
        {"PositionFarAway",
         R"({"objects": [{"id": "player", "transform": {"position": [1e30, 0, -20000]}}]})",
         {{"/objects/0/transform/position/0",
           "1e+30 is out of range for a position (at most 10000 units"},
          {"/objects/0/transform/position/2", "-20000 is out of range for a position"}}},
        {"ValuesOutsideTheirMeaning",
         std::string(R"({"objects": [)") + kLabel + R"(,
              {"components": [{"type": "FillModule", "settings": {"amountText": "text", "prefsID": "A", "maxFill": -1}}]},
              {"components": [{"type": "FillModule", "settings": {"amountText": "text", "prefsID": "B", "maxFill": 8, "startFill": 20}}]},
              {"components": [{"type": "BuyArea", "settings": {"costID": "C", "cost": 0, "actionTime": 0}}]},
              {"components": [{"type": "Money3DVisual", "settings": {"cost": -5}}]},
              {"components": [{"type": "BoxCollider", "settings": {"size": [4, 0, -1]}}]}]})",
         {{"/objects/1/components/0/settings/maxFill",
           "-1 is out of range for maxFill (at least 1, at most 1000)"},
          {"/objects/2/components/0/settings/startFill",
           "startFill 20 is more than maxFill 8: a station starts at most full"},
          {"/objects/3/components/0/settings/cost",
           "0 is out of range for cost (at least 1, at most 1000000000)"},
          {"/objects/3/components/0/settings/actionTime",
           "0 is out of range for actionTime (above 0, at most 3600)"},
          {"/objects/4/components/0/settings/cost", "-5 is out of range for cost (at least 1"},
          {"/objects/5/components/0/settings/size", "size is above 0 along each axis"}}},
        {"TableAndGridBeyondTheirMaximum",
         R"({"objects": [{"components": [{"type": "MoneyZone", "settings": {"startMoney": 2e9,
              "moneyStackPositions": {"amountCol": 1e8}}}]}]})",
         {{"/objects/0/components/0/settings/startMoney",
           "2000000000 is out of range for startMoney (at least 1, at most 1000)"},
          {"/objects/0/components/0/settings/moneyStackPositions/amountCol",
           "100000000 is out of range for amountCol (at least 0, at most 100)"},
          {"/objects/0/components/0/settings", "missing required setting \"visitorQueue\""},
          {"/objects/0/components/0/settings", "missing required setting \"stackPrefab\""},
          {"/objects/0/components/0/settings", "missing required setting \"paymentTimer\""},
          {"/objects/0/components/0/settings", "missing required setting \"receptionMan\""},
          {"/objects/0/components/0/settings", "missing required setting \"moneyPrefab\""}}},
        {"TwoPlayers",
         R"({"objects": [
              {"id": "p1", "components": [{"type": "PlayerTriggers", "id": "t1"},
                {"type": "PlayerController", "settings": {"playerTriggers": "t1"}}]},
              {"id": "p2", "components": [{"type": "PlayerTriggers", "id": "t2"},
                {"type": "PlayerController", "settings": {"playerTriggers": "t2"}}]}]})",
         {{"/objects/1/components/1",
           "a second player character (the first is at /objects/0/components/1)"}}},
        {"TemplatePathOutsideTheTemplatesFolder",
         R"({"objects": [{"components": [{"type": "FixOnWordPosition", "settings": {"fixedObjects": [
              {"fixedObject": "template:../../../../etc/passwd"}, {"fixedObject": "template:/etc/passwd"}]}}]}]})",
         {{"/objects/0/components/0/settings/fixedObjects/0/fixedObject",
           "\"template:../../../../etc/passwd\" is a path outside the templates folder"},
          {"/objects/0/components/0/settings/fixedObjects/1/fixedObject",
           "is a path outside the templates folder"}}},
    };
    // Some cases also fix what stays unreported. In ParentsThatCannotBe the objects a, b and c
    // each get the same cycle text, while e, which hangs from a but is not part of the cycle, gets
    // none. In DuplicateIds the object "b" clashes with the component "b" before it, and each
    // later use points back to the first one. The reference stays valid after the return because
    // the table is static.
    return cases;
}

// Holds no state; it exists to carry the parameter, so that each table entry runs, fails and can
// be filtered as a test of its own.
class SceneProblems : public ::testing::TestWithParam<ProblemCase> {};

// Two checks work together here: the loop shows that each expected problem is there, and the count
// after it shows that nothing else is.
TEST_P(SceneProblems, EveryProblemIsReportedWithItsFileAndPath) {
    const ProblemCase& c = GetParam();
    const sd::ComponentRegistry registry = ClinicRegistry();
    // TestOptions leaves requirePlayable at its default. With it switched on, the cases without a
    // navigation section would get one more problem and fail the count at the end.
    const sd::SceneLoader loader(registry, TestOptions());
    // A copy, because the parameter is const and the asset templates are appended to the list.
    std::vector<sd::SceneSource> templates = c.inlineTemplates;
    for (const std::string& name : c.templates) {
        // A template file that cannot be read is recorded as a failure with its name, but the test
        // goes on, so look at that failure first when others follow it.
        templates.push_back(TestTemplate(name));
    }
    // The name "scene.json" is what Expected::file defaults to; changing one without the other
    // makes every row without its own file name fail.
    auto result = loader.Load(sd::SceneSource{"scene.json", c.scene}, templates, {});
    // Ends the test if the scene loads after all, since there is then no list of problems to
    // compare.
    ASSERT_FALSE(result.IsOk());
    for (const Expected& expected : c.expected) {
        // EXPECT rather than ASSERT, so one run shows every missing row. The file is passed as
        // well, which keeps a problem in "pair.json" from satisfying a row meant for the scene at
        // the same path, such as "/objects".
        EXPECT_TRUE(HasProblem(result.Problems(), expected.path, expected.fragment, expected.file));
    }
    // Catches follow-up problems: if a wrong value in MissingRequiredSettings led to a fifth
    // problem, its four rows would still be found above and only this line would fail. The full
    // list is printed so that the surplus one can be seen.
    EXPECT_EQ(result.Problems().size(), c.expected.size()) << Lines(result.Problems());
}

// The last argument takes the test name from the case instead of its index, giving
// Kinds/SceneProblems.EveryProblemIsReportedWithItsFileAndPath/DuplicateIds. Adding a case
// therefore does not rename the others.
INSTANTIATE_TEST_SUITE_P(Kinds, SceneProblems, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

// A scene to play (the game's own loader asks for one) needs objects and a navigation section;
// without either nobody serves a single pet, so it is refused before anything runs.
TEST(ScenePlayability, ASceneToPlayNeedsObjectsAndNavigation) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    sd::LoadOptions options = TestOptions();
    // The one difference between the two loads in this test, so their different outcomes come from
    // this flag. It must be set before the loader is constructed, which is when the options are
    // handed over.
    options.requirePlayable = true;
    const sd::SceneLoader loader(registry, options);
    // The "objects" key is present but empty on purpose. Leaving it out would bring the structural
    // problem "missing "objects"" at the root instead of the one about a scene with no objects.
    auto empty = loader.Load(sd::SceneSource{"scene.json", R"({"objects": []})"}, {}, {});
    ASSERT_FALSE(empty.IsOk());
    EXPECT_TRUE(HasProblem(empty.Problems(), "/objects", "the scene has no objects"));
    // The path is empty because the absent key belongs to the document root, while the empty list
    // above has a path of its own.
    EXPECT_TRUE(HasProblem(empty.Problems(), "", "missing \"navigation\""));
    // Both faults must come from the same load: finding no objects may not hide the missing
    // navigation, and nothing else may be added.
    EXPECT_EQ(empty.Problems().size(), 2u) << Lines(empty.Problems());

    // The same text again with the plain test options. This is what lets the table use small
    // scenes without a navigation section.
    auto test = sd::SceneLoader(registry, TestOptions())
                    .Load(sd::SceneSource{"scene.json", R"({"objects": []})"}, {}, {});
    // An empty list is accepted for a scene only; the table expects a template with no objects to
    // be refused, because it needs one root object.
    EXPECT_TRUE(test.IsOk()) << "a test scene of pieces needs neither";
}

// Compares the whole message, unlike the fragment checks above, so the separators, the order of
// the lines and the lack of a newline at the end are all part of the test.
TEST(SceneProblemText, NamesFilePathAndWhatIsWrongOnOneLineEach) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    const sd::SceneLoader loader(registry, TestOptions());
    // The source name holds folders here to show that the message repeats it in full. The text has
    // two faults of different kinds, a string where a number belongs and an id that matches
    // nothing, so the test also shows that the first does not keep the second from being reported.
    auto result = loader.Load(sd::SceneSource{"assets/scenes/clinic.json", R"({"objects": [
          {"id": "room"}, {"id": "desk", "components": [
            {"type": "BuyArea", "settings": {"costID": "Desk", "actionTime": "2", "baseFill": "rooom"}}]}]})"},
                              {}, {});
    ASSERT_FALSE(result.IsOk());
    // Each line is file, path and message joined by ": ", with a newline between the two lines.
    // "desk" is the second object, hence /objects/1, and "rooom" is one letter away from the id
    // "room", which brings the suggestion.
    EXPECT_EQ(result.Message(),
              "assets/scenes/clinic.json: /objects/1/components/0/settings/actionTime: expected a "
              "number, got \"2\"\n"
              "assets/scenes/clinic.json: /objects/1/components/0/settings/baseFill: no object or "
              "component with id \"rooom\" in this file, did you mean \"room\"?");
}

// JSON Pointer writes "~" in a key as "~0" and "/" as "~1". Unescaped, the key "size/x" would read
// as a key "x" inside "size", and the path would lead to the wrong place.
TEST(SceneProblemText, KeysWithSlashesAndTildesAreEscapedInPaths) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    const sd::SceneLoader loader(registry, TestOptions());
    // One key holds a slash and the other a tilde, so each replacement is tested by itself.
    // Neither is a setting of BoxCollider, which is what makes them show up in a path.
    auto result = loader.Load(sd::SceneSource{"scene.json", R"({"objects": [{"components": [
        {"type": "BoxCollider", "settings": {"size/x": 1, "~center": 2}}]}]})"},
                              {}, {});
    ASSERT_FALSE(result.IsOk());
    // "size/x" becomes "size~1x". The tilde has to be replaced before the slash: the other way
    // round, the new "~1" would be escaped again and give "size~01x".
    EXPECT_TRUE(HasProblem(result.Problems(), "/objects/0/components/0/settings/size~1x",
                           "unknown setting"));
    // "~center" becomes "~0center". The fragment stops at "unknown setting", so the test does not
    // depend on whether a similar name is suggested after it.
    EXPECT_TRUE(HasProblem(result.Problems(), "/objects/0/components/0/settings/~0center",
                           "unknown setting"));
}

}  // namespace
}  // namespace scene_test
