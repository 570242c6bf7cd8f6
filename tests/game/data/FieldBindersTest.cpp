/*
 * Checks how the JSON settings of a scene become C++ members, using component types made up for
 * the purpose. The fixture registers them on top of the small clinic registry, and its tests send
 * a scene text through the real loader. One then reads the loaded members back, and another
 * compares the reported problems by path, text and number. The last test calls the name suggestion
 * directly and needs no scene.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/data/ValueReader.h"
#include "game/data/ZoneTypes.h"
#include "tests/game/data/SceneTestSupport.h"

// Test types for the binders: a record in a list with a stored key and references, a base
// class whose settings two component types share, and an interface a component implements.
namespace binder_test {

struct Slot {
    std::string key;
    // Stays 1 when a record leaves "count" out, which the first test checks on ShelfA.1.
    int count = 1;
    std::vector<engine::Transform*> marks;
};

class ITarget {
public:
    virtual ~ITarget() = default;
};

class Holder : public engine::Behaviour {
public:
    float weight = 1.0f;
    bool flag = false;

protected:
    // Protected, so a Holder cannot be created or copied on its own, while derived components can
    // still use both constructors.
    Holder() = default;
    Holder(const Holder&) = default;
};

class Shelf final : public engine::Cloneable<Shelf, Holder>, public ITarget {
public:
    std::vector<Slot> slots;
    // The default is a number so that a null in the file can be told from silence: null must turn
    // 4 into nullopt.
    std::optional<float> limit = 4.0f;
    // The first argument is w, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    double precise = 0.0;
    std::vector<bool> switches;
    const Shelf* twin = nullptr;
    ITarget* target = nullptr;
};

class Crate final : public engine::Cloneable<Crate, Holder> {};

}  // namespace binder_test

namespace Game::SceneData {

template <>
struct RecordFields<binder_test::Slot> {
    static const Fields<binder_test::Slot>& Get() {
        using binder_test::Slot;
        // Built on the first call and kept, so the returned reference stays valid for later
        // callers.
        static const Fields<Slot> fields{
            Field("key", &Slot::key).Required().StoredKey(kSettingsStoreKeys),
            Field("count", &Slot::count),
            Field("marks", &Slot::marks),
        };
        return fields;
    }
};

}  // namespace Game::SceneData

namespace scene_test {
namespace {

using binder_test::Crate;
using binder_test::Holder;
using binder_test::ITarget;
using binder_test::Shelf;

// Written against Holder alone. Crate takes the list as it is and Shelf mixes it with its own
// fields, so a setting added here reaches both types.
sd::Fields<Holder> HolderFields() {
    return {sd::Field("weight", &Holder::weight), sd::Field("flag", &Holder::flag)};
}

class FieldBinders : public ::testing::Test {
protected:
    sd::ComponentRegistry registry = ClinicRegistry();

    FieldBinders() {
        registry.Add<Shelf>("Shelf").Settings({
            HolderFields(),
            sd::Field("slots", &Shelf::slots),
            sd::Field("limit", &Shelf::limit),
            sd::Field("turn", &Shelf::turn),
            sd::Field("precise", &Shelf::precise),
            sd::Field("switches", &Shelf::switches),
            sd::Field("twin", &Shelf::twin),
            sd::Field("target", &Shelf::target),
        });
        registry.Add<Crate>("Crate").Settings(HolderFields());
    }

    // The two empty arguments mean that no templates are passed, so references in the text have to
    // resolve within the text itself.
    sd::LoadResult<sd::LoadedScene> Load(const std::string& text) {
        const sd::SceneLoader loader(registry, TestOptions());
        return loader.Load(sd::SceneSource{"scene.json", text}, {}, {});
    }
};

TEST_F(FieldBinders, ReadEveryKindOfValueIntoDerivedTypesThroughTheirBase) {
    auto result = Load(R"({"objects": [
      {"id": "a", "components": [{"type": "Shelf", "id": "shelf-a", "settings": {
        "weight": 2.5, "flag": true,
        "slots": [{"key": "ShelfA.1", "marks": ["a", null, "b"]}, {"key": "ShelfA.2", "count": 3}],
        "limit": null, "turn": [0, 90, 0], "precise": 0.125, "switches": [true, false, true],
        "twin": "shelf-b", "target": "shelf-b"}}]},
      {"id": "b", "components": [{"type": "Shelf", "id": "shelf-b", "settings": {"limit": 7}},
                                 {"type": "Crate", "id": "crate", "settings": {"weight": 9}}]}
    ]})");
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();
    auto* a = loaded.Component<Shelf>("shelf-a");
    auto* b = loaded.Component<Shelf>("shelf-b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    EXPECT_FLOAT_EQ(a->weight, 2.5f);
    EXPECT_TRUE(a->flag);
    EXPECT_FLOAT_EQ(loaded.Component<Crate>("crate")->weight, 9.0f);
    EXPECT_FALSE(loaded.Component<Crate>("crate")->flag);

    ASSERT_EQ(a->slots.size(), 2u);
    EXPECT_EQ(a->slots[0].key, "ShelfA.1");
    EXPECT_EQ(a->slots[0].count, 1);  // the record's default
    // The null in the middle keeps its place: three entries in the file give three pointers, the
    // second of them nullptr.
    EXPECT_EQ(a->slots[0].marks,
              (std::vector<engine::Transform*>{&loaded.Object("a")->GetTransform(), nullptr,
                                               &loaded.Object("b")->GetTransform()}));
    EXPECT_EQ(a->slots[1].count, 3);
    EXPECT_TRUE(a->slots[1].marks.empty());

    EXPECT_EQ(a->limit, std::nullopt);
    EXPECT_EQ(b->limit, 7.0f);
    // A turn is written as angles in degrees. Ninety about y carries +z onto +x, so the dot
    // product with +x comes out as 1.
    EXPECT_NEAR(glm::dot(a->turn * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
    EXPECT_DOUBLE_EQ(a->precise, 0.125);
    // std::vector<bool> packs its elements and has no real bool to refer to, so it is worth its
    // own check.
    EXPECT_EQ(a->switches, (std::vector<bool>{true, false, true}));
    // shelf-b stands later in the text than shelf-a, so this covers a reference to something not
    // yet reached.
    EXPECT_EQ(a->twin, b);
    // ITarget is Shelf's second base and may sit at another address than the Shelf, so the stored
    // pointer must have gone through the same conversion as this cast.
    EXPECT_EQ(a->target, static_cast<ITarget*>(b));  // an interface the component implements
}

TEST_F(FieldBinders, RecordsInListsCheckTheirOwnSettingsAndStoredKeys) {
    auto result = Load(R"({"objects": [
      {"id": "a", "components": [{"type": "Crate", "id": "crate"},
        {"type": "Shelf", "settings": {"slots": [{"key": "Twice"}, {"count": 2}, {"key": "Twice"}],
                                       "target": "crate", "switches": [1]}}]},
      {"components": [{"type": "Shelf", "settings": {"slots": [{"key": "Twice"}, {"key": "MoneyCount"}]}}]}
    ]})");
    ASSERT_FALSE(result.IsOk());
    const auto& problems = result.Problems();
    const std::string shelf = "/objects/0/components/1/settings";
    EXPECT_TRUE(
        HasProblem(problems, shelf + "/slots/1", "missing required setting \"key\" of Slot"));
    EXPECT_TRUE(
        HasProblem(problems, shelf + "/target", "\"crate\" is a Crate, expected an ITarget"));
    EXPECT_TRUE(HasProblem(problems, shelf + "/switches/0", "expected true or false, got 1"));
    // Both repeats, in this list and in the other Shelf, are told against the first use at
    // slots/0, so stored keys are compared across the whole scene.
    EXPECT_TRUE(HasProblem(problems, shelf + "/slots/2/key",
                           "stored key \"Twice\" is already used at " + shelf + "/slots/0/key"));
    EXPECT_TRUE(HasProblem(problems, "/objects/1/components/0/settings/slots/0/key",
                           "stored key \"Twice\" is already used at " + shelf + "/slots/0/key"));
    EXPECT_TRUE(HasProblem(problems, "/objects/1/components/0/settings/slots/1/key",
                           "one of the game's own stored keys"));
    // Six in all: one absent key, one wrong reference type, one number for a bool, two repeats and
    // one key of the game. An extra or follow-on problem fails here.
    EXPECT_EQ(problems.size(), 6u) << Lines(problems);
}

TEST(FieldBinderHints, SuggestOnlyNamesCloseToWhatWasWritten) {
    const std::vector<std::string_view> names = {"actionTime", "assistantPosition", "cost"};
    EXPECT_EQ(sd::ClosestName("actoinTime", names), "actionTime");  // two letters swapped
    EXPECT_EQ(sd::ClosestName("ActionTime", names), "actionTime");  // case
    EXPECT_EQ(sd::ClosestName("cots", names), "cost");
    // An empty result means that no name is close enough; a lone "c" gets none either, though
    // "cost" begins with it.
    EXPECT_EQ(sd::ClosestName("price", names), "");
    EXPECT_EQ(sd::ClosestName("c", names), "");
}

}  // namespace
}  // namespace scene_test
