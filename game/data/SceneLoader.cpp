/*
 * Turns a JSON scene file and a folder of JSON templates into engine scenes, or into a list of
 * problems. The ways in gather the sources and end in one Load, which drives a LoadSession in a
 * fixed order: build the templates, build the scene file, resolve references, run the checks, and
 * only then activate objects, build the navigation mesh and publish the names. Problems pile up in
 * one list, and a list that is not empty after the checks fails the load before any object is
 * switched on. Check takes the same path as a dry run and keeps its documents and mesh for a later
 * Load.
 */
#include "game/data/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/data/AssetLibrary.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/DeclaredComponent.h"
#include "game/data/JsonDocumentParser.h"
#include "game/data/ReadContext.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/SceneNavigation.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {
namespace {

using nlohmann::json;

// Marks a reference into a template, as in "template:door" or "template:door/handle". ReadId
// refuses ids that begin with it, so a reference can be told from a plain id by its start alone.
constexpr std::string_view kTemplatePrefix = "template:";
// The farthest an object may stand from its parent along any axis, in units.
constexpr float kMaxCoordinate = 10000.0f;

// The key lists are what CheckKeys accepts for each kind of JSON object. A new key has to be added
// here as well as read below, or files that use it are reported. Only a scene file may have
// "navigation".
constexpr std::string_view kSceneKeys[] = {"about", "objects", "navigation"};
constexpr std::string_view kTemplateKeys[] = {"about", "objects"};
constexpr std::string_view kObjectKeys[] = {"id",        "name",   "tag",        "active",
                                            "transform", "parent", "components", "about"};
constexpr std::string_view kComponentKeys[] = {"type", "id", "enabled", "settings", "about"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale", "about"};

// What an id of a file names.
struct IdEntry {
    // For a component's id this is the object the component sits on, so it is set for both kinds
    // of entry.
    engine::GameObject* object = nullptr;
    engine::Behaviour* component = nullptr;  // null for an object's id
    // The registered type name of a component, used in messages; empty for an object's id.
    std::string typeName;
    JsonPath path;  // where the id was given
};

// The names one file defines. Its position in LoadSession::_files is the file's scope, which is
// how references and template names find it again. Ids are local to a file, so two files may use
// the same one.
struct FileIndex {
    std::string file;
    std::string templateName;  // empty for the scene file
    std::unordered_map<std::string, IdEntry> ids;
    engine::GameObject* root = nullptr;  // a template's root object
};

// An object as built, before it is parented and activated.
struct ObjectDraft {
    // The draft does not own the object; the scene that created it does.
    engine::GameObject* object = nullptr;
    std::string id;
    // Where the entry stands in the file. Entries that are not JSON objects get no draft, so a
    // draft's index can differ from its position there: in [5, {}] the second entry is draft 0
    // with the path /objects/1.
    JsonPath path;
    bool active = true;
    const json* parent = nullptr;  // the "parent" value, when given
    // Stays -1 for an object without a parent, for one whose parent could not be resolved, and for
    // one taken out of a cycle.
    int parentIndex = -1;          // into the file's drafts once resolved
};

// Keys not in the allowed list are problems ("about" is always allowed).
void CheckKeys(const json& object, std::span<const std::string_view> allowed, const JsonPath& path,
               ReadContext& context, std::string_view what) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) {
            continue;
        }
        // The allowed names as shown to the user, without "about". For a scene file this gives
        // "objects, navigation".
        std::string list;
        for (const std::string_view name : allowed) {
            if (name != "about") {
                list += list.empty() ? "" : ", ";
                list += name;
            }
        }
        context.Problem(path / key, "unknown key of " + std::string(what) + " (allowed: " + list +
                                        ")" + DidYouMean(key, allowed));
    }
}

// The state of a single load. Its methods rely on each other's results: BuildFile fills the
// indexes, references, declarations and drafts, and the later steps only read them, so every file
// must be built before ResolveReferences runs.
class LoadSession {
public:
    // The parsed documents belong to the caller and outlive the session. That lets a dry run hand
    // them to the load that follows.
    LoadSession(const ComponentRegistry& registry, const LoadOptions& options, ParsedFiles& parsed)
        : _registry(registry),
          _assets(options.assetRoot),
          _requirePlayable(options.requirePlayable),
          _parsed(parsed) {}

    // Handed out for writing: Load puts earlier problems in, adds its own, and moves the list out
    // when the load fails.
    std::vector<LoadProblem>& Problems() { return _problems; }
    const std::vector<DeclaredComponent>& Declared() const { return _declared; }

    // The file's document, parsed now unless it already was; null when it does not parse.
    const json* Parse(const SceneSource& source) {
        // A document kept from an earlier check is found by file name alone. The source's text is
        // not looked at then, and may be empty.
        if (const auto found = _parsed.find(source.file); found != _parsed.end()) {
            return &found->second;
        }
        JsonDocumentParser::Parsed parsed = JsonDocumentParser::Parse(source.text);
        // Problems are reported even when the parser still produced a document, so the file is
        // built and checked further although the load will fail.
        for (JsonDocumentParser::Problem& problem : parsed.problems) {
            _problems.push_back(
                LoadProblem{source.file, problem.path.Text(), std::move(problem.message)});
        }
        if (!parsed.document) {
            return nullptr;
        }
        return &_parsed.insert_or_assign(source.file, std::move(*parsed.document)).first->second;
    }

    // Builds the file's objects and components into the scene; returns its scope.
    int BuildFile(const json& document, const std::string& file, engine::Scene& scene,
                  const std::string& templateName, std::optional<SceneNavigation>* navigation) {
        // Scopes are given in build order. With two templates that parse, they get 0 and 1 and the
        // scene file gets 2.
        const int scope = static_cast<int>(_files.size());
        _files.push_back(FileIndex{file, templateName, {}, nullptr});
        FileIndex& index = _files.back();
        // The context carries the file's scope and the session's lists, so values read deep inside
        // a component can report problems and queue references that are resolved once all files
        // are built.
        ReadContext context(_registry, _assets, scene, file, scope, _problems, _references);
        const JsonPath root;
        // An empty template name is what marks the scene file; it decides the allowed keys, the
        // root check and which draft list is used.
        const bool isTemplate = !templateName.empty();
        if (!document.is_object()) {
            context.Problem(root,
                            "expected an object with \"objects\", got " + ShownValue(document));
            // The scope stays valid with no ids and no root, so a reference into this file is
            // reported as not found instead of indexing past the end.
            return scope;
        }
        CheckKeys(document,
                  isTemplate ? std::span<const std::string_view>(kTemplateKeys)
                             : std::span<const std::string_view>(kSceneKeys),
                  root, context, isTemplate ? "a template file" : "a scene file");
        const auto objects = document.find("objects");
        // Stays empty when "objects" is missing or unusable. The steps below still run, so a
        // template is then also reported as having no root.
        std::vector<ObjectDraft> drafts;
        if (objects == document.end()) {
            context.Problem(root, "missing \"objects\"");
        } else if (!objects->is_array()) {
            context.Problem(root / "objects", "expected an array, got " + ShownValue(*objects));
        } else if (objects->empty() && !isTemplate && _requirePlayable) {
            context.Problem(root / "objects",
                            "the scene has no objects: it needs at least a "
                            "floor to walk on and a player");
        } else {
            for (std::size_t i = 0; i < objects->size(); ++i) {
                BuildObject((*objects)[i], root / "objects" / i, scene, index, context, drafts);
            }
        }
        // Parents may be named before they appear in the file, so they are resolved only after all
        // its objects exist.
        ResolveParents(drafts, index, context);
        if (isTemplate) {
            // Has to follow ResolveParents, since a root is recognised by its transform having no
            // parent.
            FindTemplateRoot(drafts, index, context);
        }
        // Null for templates. For the scene file, emplace fills the optional even if the section
        // turns out to have problems, and Load later builds a mesh only when it is filled.
        if (navigation != nullptr) {
            if (const auto section = document.find("navigation"); section != document.end()) {
                ReadValue(navigation->emplace(), *section, context, root / "navigation");
            } else if (_requirePlayable) {
                context.Problem(root,
                                "missing \"navigation\": without a navigation mesh no "
                                "visitor or assistant can walk anywhere");
            }
        }
        // Kept until Activate, because the wanted active flags may only be applied after every
        // file is built and checked.
        std::vector<ObjectDraft>& kept = isTemplate ? _templateDrafts : _sceneDrafts;
        for (ObjectDraft& draft : drafts) {
            draft.parent = nullptr;  // points into the document, which goes with this call
            kept.push_back(draft);
        }
        return scope;
    }

    void AddTemplateName(const std::string& name, int scope) { _templateScopes[name] = scope; }
    bool HasTemplate(const std::string& name) const { return _templateScopes.contains(name); }

    // Runs after all files are built, so a reference may point forward in its file or to any
    // template, whatever the order they were read in.
    void ResolveReferences() {
        for (const PendingReference& reference : _references) {
            Resolve(reference);
        }
    }

    // Every stored key of the scene file against every other and the game's own keys.
    void CheckStoredKeys(const std::string& sceneFile) {
        // Only components of the scene file take part; keys inside templates are not compared.
        std::vector<StoredKeyUse> uses;
        for (const DeclaredComponent& declared : _declared) {
            if (!declared.InTemplate()) {
                declared.type->CollectStoredKeys(*declared.component, uses,
                                                 declared.path / "settings");
            }
        }
        // Maps a group and key to the first place that uses them. The same key in two different
        // groups does not clash.
        std::map<std::pair<std::string, std::string>, JsonPath> first;
        for (const StoredKeyUse& reserved : _registry.ReservedKeys()) {
            // The root path marks a key as the game's own. A component's path is never the root,
            // since it begins below the file's "objects", so IsRoot below tells the two cases
            // apart.
            first.emplace(std::make_pair(reserved.group, reserved.key), JsonPath());
        }
        for (const StoredKeyUse& use : uses) {
            if (use.key.empty()) {
                continue;  // an unset key: reported as missing (or empty) where it is read
            }
            // The first use keeps its entry. If three components share a key, the second and the
            // third are both reported, and both messages point to the first.
            const auto [found, inserted] =
                first.emplace(std::make_pair(use.group, use.key), use.path);
            if (inserted) {
                continue;
            }
            const std::string shown = "stored key \"" + use.key + "\"";
            _problems.push_back(
                LoadProblem{sceneFile, use.path.Text(),
                            found->second.IsRoot()
                                ? shown + " is one of the game's own stored keys; pick another"
                                : shown + " is already used at " + found->second.Text() +
                                      "; each needs its own"});
        }
    }

    void RunChecks() {
        // The context keeps pointers into _declared, so no component may be declared while the
        // checks run.
        SceneCheckContext context(_registry, _declared, _problems);
        for (const ComponentRegistry::NamedCheck& check : _registry.Checks()) {
            check.check(context);
        }
    }

    // Every object takes its own active flag, children first while their roots are still
    // off, then the roots: each tree wakes in one go with everything in place.
    void Activate() {
        // Templates go first, so they are in their final state before any scene object wakes.
        for (std::vector<ObjectDraft>* drafts : {&_templateDrafts, &_sceneDrafts}) {
            for (const ObjectDraft& draft : *drafts) {
                if (draft.object->GetTransform().GetParent() != nullptr) {
                    draft.object->SetActive(draft.active);
                }
            }
            for (const ObjectDraft& draft : *drafts) {
                if (draft.object->GetTransform().GetParent() == nullptr) {
                    draft.object->SetActive(draft.active);
                }
            }
        }
    }

    // Gives the loaded scene its lookup names. Ids come from the scene file only; a template is
    // published by name with its root, and its inner ids stay private to the load.
    void Publish(int sceneScope, LoadedScene& loaded) const {
        for (const auto& [id, entry] : _files[static_cast<std::size_t>(sceneScope)].ids) {
            if (entry.component != nullptr) {
                loaded.AddComponent(id, *entry.component);
            } else {
                loaded.AddObject(id, *entry.object);
            }
        }
        for (const auto& [name, scope] : _templateScopes) {
            if (engine::GameObject* root = _files[static_cast<std::size_t>(scope)].root) {
                loaded.AddTemplate(name, *root);
            }
        }
    }

private:
    // Creates one object with its components and records a draft. Bad fields are reported and the
    // object is still built, so its id can be referenced and one mistake does not cause a string
    // of false ones.
    void BuildObject(const json& item, const JsonPath& path, engine::Scene& scene, FileIndex& index,
                     ReadContext& context, std::vector<ObjectDraft>& drafts) {
        if (!item.is_object()) {
            context.Problem(path, "expected an object, got " + ShownValue(item));
            return;
        }
        CheckKeys(item, kObjectKeys, path, context, "an object");
        ObjectDraft draft;
        draft.path = path;
        draft.id = ReadId(item, path, context);
        // Without a "name" the object is called by its id, and without either it is "GameObject".
        std::string name = draft.id.empty() ? std::string("GameObject") : draft.id;
        if (const auto value = item.find("name"); value != item.end()) {
            ReadValue(name, *value, context, path / "name");
        }
        engine::GameObject& object = scene.CreateObject(name);
        // Off until the whole scene is in place, so no hook runs on half a scene.
        object.SetActive(false);
        draft.object = &object;
        if (const auto value = item.find("active"); value != item.end()) {
            ReadValue(draft.active, *value, context, path / "active");
        }
        if (const auto value = item.find("tag"); value != item.end()) {
            std::string tag = object.GetTag();
            ReadValue(tag, *value, context, path / "tag");
            object.SetTag(tag);
        }
        if (const auto value = item.find("transform"); value != item.end()) {
            ReadTransform(object.GetTransform(), *value, path / "transform", context);
        }
        if (const auto value = item.find("parent"); value != item.end()) {
            // Only remembered here, as the parent may not have been created yet.
            draft.parent = &*value;
        }
        // Registered before the components are built. Objects and components share one set of ids,
        // so a component reusing its object's id is the one reported as the duplicate.
        RegisterId(index, draft.id, IdEntry{&object, nullptr, {}, path / "id"}, context);
        if (const auto components = item.find("components"); components != item.end()) {
            if (!components->is_array()) {
                context.Problem(path / "components",
                                "expected an array, got " + ShownValue(*components));
            } else {
                for (std::size_t j = 0; j < components->size(); ++j) {
                    BuildComponent((*components)[j], path / "components" / j, object, index,
                                   context);
                }
            }
        }
        drafts.push_back(draft);
    }

    // Creates one component on the object and declares it. With a missing or unknown type it
    // returns early, so the id is not registered and references to it are reported as well.
    void BuildComponent(const json& item, const JsonPath& path, engine::GameObject& object,
                        FileIndex& index, ReadContext& context) {
        if (!item.is_object()) {
            context.Problem(path, "expected an object with a \"type\", got " + ShownValue(item));
            return;
        }
        CheckKeys(item, kComponentKeys, path, context, "a component");
        // Read before the type, so a bad id is reported even when the type is wrong too.
        const std::string id = ReadId(item, path, context);
        const auto typeValue = item.find("type");
        if (typeValue == item.end()) {
            context.Problem(path, "missing \"type\"");
            return;
        }
        if (!typeValue->is_string()) {
            context.Problem(path / "type",
                            "expected a component type name, got " + ShownValue(*typeValue));
            return;
        }
        const std::string& typeName = typeValue->get_ref<const std::string&>();
        const ComponentTypeBase* type = _registry.Find(typeName);
        if (type == nullptr) {
            const std::vector<std::string_view> names = _registry.TypeNames();
            context.Problem(path / "type", "unknown component type \"" + typeName + "\"" +
                                               DidYouMean(typeName, names));
            return;
        }
        // A default-constructed json is null, and that is what Create gets when there are no
        // settings. Both arms of the choice below are lvalues, so the settings are passed on
        // without a copy.
        static const json kNoSettings;
        const auto settings = item.find("settings");
        engine::Behaviour& component = type->Create(
            object, settings == item.end() ? kNoSettings : *settings, context, path / "settings");
        if (const auto enabled = item.find("enabled"); enabled != item.end()) {
            bool isEnabled = true;
            ReadValue(isEnabled, *enabled, context, path / "enabled");
            component.SetEnabled(isEnabled);
        }
        RegisterId(index, id, IdEntry{&object, &component, type->Name(), path / "id"}, context);
        // Order matters here: checks see components in the order they were built, and the template
        // name is what sets template components apart from those of the scene file.
        _declared.push_back(
            DeclaredComponent{&component, type, index.file, path, id, index.templateName});
    }

    // The entry's "id": a non-empty string; empty when absent or unusable (reported).
    static std::string ReadId(const json& item, const JsonPath& path, ReadContext& context) {
        const auto value = item.find("id");
        if (value == item.end()) {
            return {};
        }
        // The emptiness test reads the string by reference, which is valid only because is_string
        // is tested first.
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            context.Problem(path / "id", "expected a non-empty string, got " + ShownValue(*value));
            return {};
        }
        const std::string& id = value->get_ref<const std::string&>();
        // Such an id could never be reached, because Resolve would read a reference to it as
        // naming a template.
        if (id.starts_with(kTemplatePrefix)) {
            context.Problem(path / "id",
                            "ids cannot begin with \"template:\", which names "
                            "templates");
            return {};
        }
        return id;
    }

    // Adds an id to the file's index; an empty id means none was given and is skipped. On a
    // duplicate the first entry stays, so references keep pointing to the first holder.
    static void RegisterId(FileIndex& index, const std::string& id, IdEntry entry,
                           ReadContext& context) {
        if (id.empty()) {
            return;
        }
        // The entry is copied in, so its path can still be used for the message below.
        const auto [found, inserted] = index.ids.emplace(id, entry);
        if (!inserted) {
            context.Problem(entry.path, "duplicate id \"" + id + "\" (first at " +
                                            found->second.path.Text() + ")");
        }
    }

    // Sets all three parts even if only some are given: what is missing becomes position 0,
    // rotation 0 or scale 1. A value that is not an object is reported and leaves the transform as
    // it was.
    static void ReadTransform(engine::Transform& transform, const json& value, const JsonPath& path,
                              ReadContext& context) {
        if (!value.is_object()) {
            context.Problem(path, "expected an object with position, rotation and scale, got " +
                                      ShownValue(value));
            return;
        }
        CheckKeys(value, kTransformKeys, path, context, "a transform");
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        glm::vec3 scale{1.0f};
        if (const auto item = value.find("position"); item != value.end()) {
            // A position out of range is not read at all; the object stays at its parent's origin
            // and the mistake is reported only once.
            if (CheckPosition(*item, path / "position", context)) {
                ReadValue(position, *item, context, path / "position");
            }
        }
        if (const auto item = value.find("rotation"); item != value.end()) {
            ReadValue(rotation, *item, context, path / "rotation");
        }
        if (const auto item = value.find("scale"); item != value.end()) {
            ReadValue(scale, *item, context, path / "scale");
        }
        transform.SetLocalPosition(position);
        transform.SetLocalEulerAngles(rotation);
        transform.SetLocalScale(scale);
    }

    // A clinic is tens of units across; a place far beyond that is a slip of the keyboard, and
    // at such sizes floats no longer tell neighbouring points apart. False when it reported.
    static bool CheckPosition(const json& value, const JsonPath& path, ReadContext& context) {
        // Says nothing about a value of the wrong kind, since ReadValue gets it next. Elements
        // that are not numbers are passed over in the loop for the same reason.
        if (!value.is_array()) {
            return true;
        }
        bool inReach = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The limit itself is allowed: 10000 and -10000 pass, while 10000.5 is reported. Each
            // axis is tested, so one position can give several problems.
            if (value[i].is_number() && std::abs(value[i].get<double>()) > kMaxCoordinate) {
                context.Problem(path / i, ShownValue(value[i]) +
                                              " is out of range for a position (at most " +
                                              std::to_string(static_cast<int>(kMaxCoordinate)) +
                                              " units from the parent either way)");
                inReach = false;
            }
        }
        return inReach;
    }

    // Turns parent ids into draft indexes, removes cycles, and only then touches the transforms.
    // The three steps must stay in this order, so that SetParent is never asked to close a loop.
    void ResolveParents(std::vector<ObjectDraft>& drafts, const FileIndex& index,
                        ReadContext& context) {
        // Leads from an object back to its draft, because the id index knows objects and not draft
        // positions.
        std::unordered_map<const engine::GameObject*, int> draftOf;
        for (std::size_t i = 0; i < drafts.size(); ++i) {
            draftOf.emplace(drafts[i].object, static_cast<int>(i));
        }
        for (ObjectDraft& draft : drafts) {
            // An explicit null means the same as leaving "parent" out: the object is a root.
            if (draft.parent == nullptr || draft.parent->is_null()) {
                continue;
            }
            const JsonPath path = draft.path / "parent";
            if (!draft.parent->is_string()) {
                context.Problem(path,
                                "expected an object id or null, got " + ShownValue(*draft.parent));
                continue;
            }
            const std::string& id = draft.parent->get_ref<const std::string&>();
            const auto found = index.ids.find(id);
            if (found == index.ids.end()) {
                context.Problem(path, "no object with id \"" + id + "\" in this file" +
                                          DidYouMean(id, IdsOf(index)));
                continue;
            }
            // Ids name components too, so a hit in the index is not enough to serve as a parent.
            if (found->second.component != nullptr) {
                context.Problem(path, "\"" + id + "\" is a component (" + found->second.typeName +
                                          "); a parent is an object id");
                continue;
            }
            // The lookup cannot miss: an object's id is registered in BuildObject, which goes on
            // to add a draft for that same object.
            draft.parentIndex = draftOf.at(found->second.object);
        }
        BreakParentCycles(drafts, context);
        for (const ObjectDraft& draft : drafts) {
            if (draft.parentIndex >= 0) {
                engine::GameObject& parent =
                    *drafts[static_cast<std::size_t>(draft.parentIndex)].object;
                draft.object->GetTransform().SetParent(&parent.GetTransform(), false);
            }
        }
    }

    // Each object in a cycle of parents is reported, naming the whole cycle, and left at
    // the root so the rest of the file still builds.
    static void BreakParentCycles(std::vector<ObjectDraft>& drafts, ReadContext& context) {
        // New is not reached yet, OnChain belongs to the walk in progress, and Done belongs to a
        // finished walk. Meeting OnChain means the walk came back to itself; meeting Done means it
        // joined objects already examined.
        enum class Visit { New, OnChain, Done };
        std::vector<Visit> visit(drafts.size(), Visit::New);
        std::vector<std::vector<int>> cycles;
        for (std::size_t start = 0; start < drafts.size(); ++start) {
            std::vector<int> chain;
            int current = static_cast<int>(start);
            // Follows parents until a root (-1) or a draft seen before. Each draft is entered once
            // over all walks, so long chains are not walked again from every child.
            while (current >= 0 && visit[static_cast<std::size_t>(current)] == Visit::New) {
                visit[static_cast<std::size_t>(current)] = Visit::OnChain;
                chain.push_back(current);
                current = drafts[static_cast<std::size_t>(current)].parentIndex;
            }
            if (current >= 0 && visit[static_cast<std::size_t>(current)] == Visit::OnChain) {
                // The chain may lead into the cycle from outside, so only the part from the
                // repeated draft on is the cycle. With parents 0 to 1, 1 to 2 and 2 to 1, the
                // chain is 0, 1, 2 and the cycle is 1, 2; draft 0 keeps its parent.
                const auto begin = std::find(chain.begin(), chain.end(), current);
                cycles.emplace_back(begin, chain.end());
            }
            for (const int member : chain) {
                visit[static_cast<std::size_t>(member)] = Visit::Done;
            }
        }
        // Links are cut only after all walks are done, so the search sees the parents as the file
        // gave them.
        for (const std::vector<int>& cycle : cycles) {
            std::string shown;
            for (const int member : cycle) {
                shown += "\"" + drafts[static_cast<std::size_t>(member)].id + "\" -> ";
            }
            // Repeats the first id to close the loop in the message: "a" -> "b" -> "a". An object
            // that is its own parent shows as "a" -> "a".
            shown += "\"" + drafts[static_cast<std::size_t>(cycle.front())].id + "\"";
            for (const int member : cycle) {
                ObjectDraft& draft = drafts[static_cast<std::size_t>(member)];
                context.Problem(draft.path / "parent", "parent cycle: " + shown);
                draft.parentIndex = -1;
            }
        }
    }

    // Finds the object that stands for the template. Objects taken out of a parent cycle have no
    // parent either, so they count as roots here and can lead to a second problem.
    static void FindTemplateRoot(const std::vector<ObjectDraft>& drafts, FileIndex& index,
                                 ReadContext& context) {
        std::vector<const ObjectDraft*> roots;
        for (const ObjectDraft& draft : drafts) {
            if (draft.object->GetTransform().GetParent() == nullptr) {
                roots.push_back(&draft);
            }
        }
        if (roots.size() == 1) {
            index.root = roots.front()->object;
            return;
        }
        if (roots.empty()) {
            context.Problem(JsonPath() / "objects", "a template needs one root object, found none");
            return;
        }
        std::string names;
        for (const ObjectDraft* root : roots) {
            names += names.empty() ? "" : ", ";
            // A root without an id is shown by its path in the file, so the user can still find
            // it.
            names += root->id.empty() ? root->path.Text() : "\"" + root->id + "\"";
        }
        context.Problem(JsonPath() / "objects",
                        "a template has exactly one root object (one without a parent), found " +
                            std::to_string(roots.size()) + ": " + names);
        // The first still stands for the template, so references to it are checked too.
        index.root = roots.front()->object;
    }

    // A template name is a file's stem; anything that climbs or roots a path is refused
    // before it is looked up, whatever files lie there.
    static bool LeavesTemplateFolder(std::string_view rest) {
        // The part before the first slash, or all of it when there is none. "door" and
        // "door/handle" pass; an empty name, "..", "/door" and "door/../key" are refused.
        const std::string_view name = rest.substr(0, rest.find('/'));
        return name.empty() || name == "." || name == ".." || rest.starts_with('/') ||
               rest.find('\\') != std::string_view::npos ||
               (rest.find("/..") != std::string_view::npos && name != rest);
    }

    // The views point into the index's own keys, so the index must not change while they are in
    // use. They are sorted because an unordered map has no fixed order, which keeps the
    // suggestions the same from run to run.
    static std::vector<std::string_view> IdsOf(const FileIndex& index) {
        std::vector<std::string_view> ids;
        ids.reserve(index.ids.size());
        for (const auto& [id, entry] : index.ids) {
            ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Finds what a reference names and passes it to the reference's bind function. Each failure
    // before that reports one problem and returns without calling bind.
    void Resolve(const PendingReference& reference) {
        const auto problem = [&](std::string message) {
            _problems.push_back(
                LoadProblem{reference.file, reference.path.Text(), std::move(message)});
        };
        ReferenceTarget target;
        target.id = reference.target;
        // Stays null when a whole template is named; the target is then filled from the template's
        // root instead of from an id.
        const IdEntry* entry = nullptr;
        if (reference.target.starts_with(kTemplatePrefix)) {
            const std::string rest = reference.target.substr(kTemplatePrefix.size());
            // Tested before the lookup, so a path gets a message about paths and not one about an
            // unknown template.
            if (LeavesTemplateFolder(rest)) {
                return problem("\"" + reference.target +
                               "\" is a path outside the templates folder; a template is named "
                               "by its file name in templates/, without \".json\"");
            }
            // For "door/handle" the name is "door" and the inner id is "handle". Without a slash,
            // substr up to npos gives the whole text as the name.
            const std::size_t slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            const auto scope = _templateScopes.find(name);
            if (scope == _templateScopes.end()) {
                std::vector<std::string_view> names;
                for (const auto& [known, unused] : _templateScopes) {
                    names.push_back(known);
                }
                return problem("no template named \"" + name + "\"" + DidYouMean(name, names));
            }
            const FileIndex& index = _files[static_cast<std::size_t>(scope->second)];
            if (slash == std::string::npos) {
                if (index.root == nullptr) {
                    // Reached when the template was built without a single root to offer, for
                    // instance because its "objects" was empty.
                    return problem("template \"" + name + "\" has no root object");
                }
                target.object = index.root;
                target.templateRoot = true;
            } else {
                const std::string inner = rest.substr(slash + 1);
                const auto found = index.ids.find(inner);
                if (found == index.ids.end()) {
                    return problem("template \"" + name +
                                   "\" has no object or component with id \"" + inner + "\"" +
                                   DidYouMean(inner, IdsOf(index)));
                }
                entry = &found->second;
            }
        } else {
            // A plain id is looked up only in the file that holds the reference, so a template
            // cannot name scene objects and the scene needs the prefix to name a template's.
            const FileIndex& index = _files[static_cast<std::size_t>(reference.scope)];
            const auto found = index.ids.find(reference.target);
            if (found == index.ids.end()) {
                return problem("no object or component with id \"" + reference.target +
                               "\" in this file" + DidYouMean(reference.target, IdsOf(index)));
            }
            entry = &found->second;
        }
        if (entry != nullptr) {
            target.object = entry->object;
            target.component = entry->component;
            target.typeName = entry->typeName;
        }
        // Bind returns a text when it refuses the target, and that text is reported at the place
        // of the reference.
        if (std::optional<std::string> error = reference.bind(target)) {
            problem(std::move(*error));
        }
    }

    const ComponentRegistry& _registry;
    AssetLibrary _assets;
    bool _requirePlayable = false;
    ParsedFiles& _parsed;
    std::vector<LoadProblem> _problems;
    // Filled through the ReadContext while files are built, and read once by ResolveReferences.
    std::vector<PendingReference> _references;
    // A deque, so indexes held while a file is built stay valid as files are added.
    std::deque<FileIndex> _files;
    // Template name to scope. An ordered map, so templates are suggested and published in name
    // order.
    std::map<std::string, int> _templateScopes;
    // Components of all files in build order, which is templates first and the scene file last.
    std::vector<DeclaredComponent> _declared;
    std::vector<ObjectDraft> _sceneDrafts;
    std::vector<ObjectDraft> _templateDrafts;
};

}  // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry, LoadOptions options)
    : _registry(registry), _options(std::move(options)) {}

// Reads the scene and the template folder from disk and loads them. An unreadable scene file ends
// the load at once, since there is nothing left to check.
LoadResult<LoadedScene> SceneLoader::LoadFile(const std::filesystem::path& sceneFile,
                                              engine::SceneSettings settings) const {
    std::vector<LoadProblem> problems;
    const SceneSource scene = ReadSource(sceneFile, problems);
    if (!problems.empty()) {
        return LoadResult<LoadedScene>::Fail(std::move(problems));
    }
    // Templates that cannot be read are left out and told; the rest is still checked.
    const std::vector<SceneSource> templates = ReadTemplateFolder(problems);
    ParsedFiles parsed;
    return Load(scene, templates, settings, std::move(problems), parsed, nullptr);
}

// Loads from texts already in memory. Nothing is kept for a later load, so the parsed documents
// live only as long as this call.
LoadResult<LoadedScene> SceneLoader::Load(const SceneSource& scene,
                                          const std::vector<SceneSource>& templates,
                                          engine::SceneSettings settings) const {
    ParsedFiles parsed;
    return Load(scene, templates, settings, {}, parsed, nullptr);
}

// The load that all others end in. The earlier problems are those met while reading files, and
// they fail the load like any other. The check is null for a plain load; otherwise it lets the
// navigation mesh be shared between a dry run and the load after it.
LoadResult<LoadedScene> SceneLoader::Load(const SceneSource& scene,
                                          const std::vector<SceneSource>& templates,
                                          engine::SceneSettings settings,
                                          std::vector<LoadProblem> earlier, ParsedFiles& parsed,
                                          CheckedScene* check) const {
    LoadSession session(_registry, _options, parsed);
    session.Problems() = std::move(earlier);
    // Templates live in a scene of their own that is always dormant, whatever settings the game
    // scene has. Only the log is shared.
    engine::SceneSettings templateSettings;
    templateSettings.log = settings.log;
    templateSettings.dormant = true;
    LoadedScene loaded(std::make_unique<engine::Scene>(templateSettings),
                       std::make_unique<engine::Scene>(settings), scene.file);

    // Every template's objects exist before any reference is resolved, so templates may
    // name each other in any order.
    for (const SceneSource& source : templates) {
        // The name is the file name without folder and extension: templates/door.json is "door".
        const std::string name = std::filesystem::path(source.file).stem().string();
        if (session.HasTemplate(name)) {
            session.Problems().push_back(
                LoadProblem{source.file, "", "a second template named \"" + name + "\""});
            continue;
        }
        if (const json* document = session.Parse(source)) {
            const int scope =
                session.BuildFile(*document, source.file, loaded.GetTemplates(), name, nullptr);
            // Only a template whose document parsed gets a name. References to one that did not
            // are therefore reported as naming no template.
            session.AddTemplateName(name, scope);
        }
    }
    std::optional<SceneNavigation> navigation;
    // Publish uses this as an index into the session's files, so it must hold a real scope by the
    // time the load gets there.
    int sceneScope = -1;
    if (const json* document = session.Parse(scene)) {
        sceneScope = session.BuildFile(*document, scene.file, loaded.GetScene(), "", &navigation);
    }
    // These three run even if problems are already known, so the user gets them in one go.
    // References come first because the checks look at components with their references in place.
    session.ResolveReferences();
    session.CheckStoredKeys(scene.file);
    session.RunChecks();
    // Nothing has been activated up to here, so a failed load drops both scenes without their
    // objects ever having been switched on.
    if (!session.Problems().empty()) {
        return LoadResult<LoadedScene>::Fail(std::move(session.Problems()));
    }

    // Comes before the navigation mesh, so the geometry is gathered from a scene whose active
    // flags are already set.
    session.Activate();
    if (navigation && _options.buildNavigation) {
        if (const engine::Status built = BuildNavigation(*navigation, loaded.GetScene(), check);
            !built) {
            return LoadResult<LoadedScene>::Fail(
                {LoadProblem{scene.file, "/navigation",
                             "the navigation mesh could not be built: " + built.Error()}});
        }
    }
    session.Publish(sceneScope, loaded);
    return LoadResult<LoadedScene>::Ok(std::move(loaded));
}

// Builds the scene's navigation mesh or takes over the one a dry run made. The check tells three
// cases apart: null is a plain load, one without a dry run is the dry run in progress, and one
// with it is the load that follows.
engine::Status SceneLoader::BuildNavigation(const SceneNavigation& navigation, engine::Scene& scene,
                                            CheckedScene* check) const {
    engine::NavGeometry geometry = navigation.Geometry(scene);
    auto& world = scene.GetModule<engine::NavMeshWorld>();
    if (check == nullptr) {
        return world.Build(navigation.settings, geometry);
    }
    if (check->_dryRun == nullptr) {
        // The dry run itself: the load that follows takes this mesh when its geometry is
        // the same.
        check->_meshGeometry = geometry;
        // The geometry was copied first, so the later comparison does not depend on what Build
        // does with its argument.
        return world.Build(navigation.settings, geometry);
    }
    auto& checkedWorld = check->_dryRun->GetScene().GetModule<engine::NavMeshWorld>();
    // The scene is built again for the real load, so its geometry is compared instead of assumed
    // equal. If it differs, or the dry run has no mesh, a new one is built below.
    if (checkedWorld.IsBuilt() && geometry == check->_meshGeometry) {
        world.TakeMesh(checkedWorld);
        return engine::Success();
    }
    return world.Build(navigation.settings, geometry);
}

std::vector<LoadProblem> SceneLoader::CheckFile(const std::filesystem::path& sceneFile) const {
    return Check(sceneFile).Problems();
}

// Loads the scene as a trial and keeps either the problems or all that a following Load can reuse.
// The result goes to Load(CheckedScene) when the scene loads.
CheckedScene SceneLoader::Check(const std::filesystem::path& sceneFile) const {
    CheckedScene checked;
    // Must be spelled as ReadSource spells it, because this name is the key under which the parsed
    // document is found again.
    checked._sceneFile = sceneFile.string();
    std::vector<LoadProblem> problems;
    const SceneSource scene = ReadSource(sceneFile, problems);
    if (!problems.empty()) {
        checked._problems = std::move(problems);
        return checked;
    }
    const std::vector<SceneSource> templates = ReadTemplateFolder(problems);
    for (const SceneSource& source : templates) {
        // Only the names are kept, and only of files that could be read; the texts are dropped
        // once they are parsed.
        checked._templateFiles.push_back(source.file);
    }
    // A dry run: a dormant scene with a store in memory, so no save is touched.
    engine::SceneSettings settings;
    settings.dormant = true;
    LoadResult<LoadedScene> result =
        Load(scene, templates, settings, std::move(problems), checked._parsed, &checked);
    if (!result) {
        checked._problems = result.Problems();
        // The documents serve only a load that follows, and a failed check allows none.
        checked._parsed.clear();
        return checked;
    }
    // Set only after Load has returned. Until then a null _dryRun is what tells BuildNavigation
    // that this is the dry run itself.
    checked._dryRun = std::make_unique<LoadedScene>(std::move(result).Value());
    return checked;
}

// Loads a scene that Check has passed, without reading the files again. It takes the checked scene
// by value: the mesh may be moved out of it, and the dry run is gone when this returns.
LoadResult<LoadedScene> SceneLoader::Load(CheckedScene checked,
                                          engine::SceneSettings settings) const {
    ENGINE_ASSERT(checked.Loads() && checked._dryRun != nullptr,
                  "SceneLoader::Load takes a checked scene that loads");
    // The texts are not needed: every document is in checked._parsed.
    const SceneSource scene{checked._sceneFile, {}};
    std::vector<SceneSource> templates;
    for (const std::string& file : checked._templateFiles) {
        templates.push_back(SceneSource{file, {}});
    }
    return Load(scene, templates, settings, {}, checked._parsed, &checked);
}

// Reads the .json files directly in the templates folder; subfolders are not entered. A file that
// cannot be read is left out and its problem added to the list.
std::vector<SceneSource> SceneLoader::ReadTemplateFolder(std::vector<LoadProblem>& problems) const {
    const std::filesystem::path folder = _options.assetRoot / "templates";
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The forms taking an error code do not throw. A folder that cannot be opened gives an end
    // iterator, so the loop does not run.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // A missing folder is a library without templates; anything that names one says so.
    std::sort(files.begin(), files.end());
    // The files are sorted by now, since a directory is listed in no set order. That keeps scopes
    // and the order of problems the same on every machine.
    std::vector<SceneSource> sources;
    for (const std::filesystem::path& file : files) {
        // ReadSource tells of a failure only through the list, so a list that has grown means this
        // file failed.
        const std::size_t before = problems.size();
        SceneSource source = ReadSource(file, problems);
        if (problems.size() == before) {
            sources.push_back(std::move(source));
        }
    }
    return sources;
}

// Reads a whole file into memory. On failure it adds one problem and returns a source with the
// name but no text, so callers must look at the list before using it.
SceneSource SceneLoader::ReadSource(const std::filesystem::path& file,
                                    std::vector<LoadProblem>& problems) {
    SceneSource source{file.string(), {}};
    // Checked before opening: a device or a pipe would be read for ever (or block).
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!error && !std::filesystem::is_regular_file(status)) {
        problems.push_back(
            LoadProblem{source.file, "", "not a regular file (a scene is a JSON file)"});
        return source;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Tested before reading, so a huge file is never pulled into memory. If the size cannot be
    // told, opening the file decides.
    if (!error && size > kMaxFileBytes) {
        problems.push_back(LoadProblem{source.file, "",
                                       "the file is " + std::to_string(size) +
                                           " bytes, larger than a scene file can be (at most " +
                                           std::to_string(kMaxFileBytes) + ")"});
        return source;
    }
    // Binary mode keeps the bytes as they are, without line ending conversion on Windows.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        problems.push_back(LoadProblem{source.file, "", "the file cannot be opened"});
        return source;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    source.text = text.str();
    return source;
}

}  // namespace Game::SceneData
