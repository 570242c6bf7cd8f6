#pragma once

#include <concepts>
#include <cstdio>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "game/data/JsonPath.h"
#include "game/data/ReadContext.h"

namespace Game::SceneData {

// What the loader knows of one setting apart from its type.
struct FieldInfo {
    std::string name;  // the key in the file: the member's own name
    // The file must give it (and, for a reference, not null).
    bool required = false;
    // Non-empty: the setting's text (or number) is a key of the settings store that must
    // be unique within this group across the scene file.
    std::string storedKeyGroup;
    // False for a member the loader fills itself (a scene module); the file cannot set it.
    bool isSetting = true;
    // Numbers only: the values the setting means something for. A number outside them is a
    // problem and leaves the component's default.
    std::optional<double> minimum;
    bool minimumExcluded = false;  // true: the value must be above minimum, not equal to it
    std::optional<double> maximum;
};

// Reads one setting of an owner of type C (a component or a record) from its JSON value.
template <class C>
class FieldBinder {
public:
    explicit FieldBinder(FieldInfo info) : _info(std::move(info)) {}
    virtual ~FieldBinder() = default;
    FieldBinder(const FieldBinder&) = delete;
    FieldBinder& operator=(const FieldBinder&) = delete;

    const FieldInfo& Info() const { return _info; }
    FieldInfo& MutableInfo() { return _info; }

    // Reads the value into the owner's member; problems and references go to context.
    virtual void Read(C& owner, const nlohmann::json& value, ReadContext& context,
                      const JsonPath& path) const = 0;
    // For members that are not settings: fills them from the context. Settings: nothing.
    virtual void Fill(C& /*owner*/, ReadContext& /*context*/) const {}
    // Adds the stored keys this member holds (itself, or settings of records inside it).
    virtual void CollectKeys(const C& owner, std::vector<StoredKeyUse>& keys,
                             const JsonPath& path) const = 0;

private:
    FieldInfo _info;
};

// One setting being declared: Field("actionTime", &BaseActionZone::actionTime) gives one,
// .Required() and .StoredKey("settings store") mark it.
template <class C>
class FieldSpec {
public:
    explicit FieldSpec(std::shared_ptr<FieldBinder<C>> binder) : _binder(std::move(binder)) {}

    FieldSpec Required() && {
        _binder->MutableInfo().required = true;
        return std::move(*this);
    }
    // The setting holds minimum..maximum (both included).
    FieldSpec Range(double minimum, double maximum) && {
        _binder->MutableInfo().minimum = minimum;
        _binder->MutableInfo().maximum = maximum;
        return std::move(*this);
    }
    // The setting is above 0 (0 excluded) and at most maximum: a time, a size, a price.
    FieldSpec Positive(double maximum) && {
        _binder->MutableInfo().minimum = 0.0;
        _binder->MutableInfo().minimumExcluded = true;
        _binder->MutableInfo().maximum = maximum;
        return std::move(*this);
    }
    FieldSpec StoredKey(std::string group) && {
        _binder->MutableInfo().storedKeyGroup = std::move(group);
        return std::move(*this);
    }

    std::shared_ptr<const FieldBinder<C>> Binder() const { return _binder; }

private:
    std::shared_ptr<FieldBinder<C>> _binder;
};

// A base class's setting read on a derived owner.
template <class D, class B>
class BaseFieldBinder final : public FieldBinder<D> {
public:
    explicit BaseFieldBinder(std::shared_ptr<const FieldBinder<B>> inner)
        : FieldBinder<D>(inner->Info()), _inner(std::move(inner)) {}

    void Read(D& owner, const nlohmann::json& value, ReadContext& context,
              const JsonPath& path) const override {
        _inner->Read(static_cast<B&>(owner), value, context, path);
    }
    void Fill(D& owner, ReadContext& context) const override {
        _inner->Fill(static_cast<B&>(owner), context);
    }
    void CollectKeys(const D& owner, std::vector<StoredKeyUse>& keys,
                     const JsonPath& path) const override {
        _inner->CollectKeys(static_cast<const B&>(owner), keys, path);
    }

private:
    std::shared_ptr<const FieldBinder<B>> _inner;
};

// The settings of a type: its own and those of its bases, declared once per class and
// reused by every class derived from it:
//   Fields<BaseActionZone> BaseActionZoneFields() {
//       return {Field("actionTime", &BaseActionZone::actionTime), ...};
//   }
//   Fields<WashZone>{BaseCareStationFields(), Field("washParticle", &WashZone::washParticle)}
// A name given twice is a programmer error.
template <class C>
class Fields {
public:
    using Binder = std::shared_ptr<const FieldBinder<C>>;

    Fields() = default;
    Fields(const Fields&) = default;
    Fields(Fields&&) noexcept = default;
    Fields& operator=(const Fields&) = default;
    Fields& operator=(Fields&&) noexcept = default;

    template <class First, class... Rest>
    requires(!std::same_as<std::remove_cvref_t<First>, Fields> || sizeof...(Rest) > 0)
        Fields(First&& first, Rest&&... rest) {  // NOLINT: lists read as values
        Append(std::forward<First>(first));
        (Append(std::forward<Rest>(rest)), ...);
    }

    template <class B>
    requires std::derived_from<C, B>
    void Append(const FieldSpec<B>& spec) {
        if constexpr (std::same_as<B, C>) {
            Add(spec.Binder());
        } else {
            Add(std::make_shared<BaseFieldBinder<C, B>>(spec.Binder()));
        }
    }
    template <class B>
    requires std::derived_from<C, B>
    void Append(const Fields<B>& base) {
        for (const auto& binder : base.All()) {
            if constexpr (std::same_as<B, C>) {
                Add(binder);
            } else {
                Add(std::make_shared<BaseFieldBinder<C, B>>(binder));
            }
        }
    }

    const std::vector<Binder>& All() const { return _binders; }
    const FieldBinder<C>* Find(std::string_view name) const {
        for (const Binder& binder : _binders) {
            if (binder->Info().name == name) {
                return binder.get();
            }
        }
        return nullptr;
    }

private:
    void Add(Binder binder) {
        if (Find(binder->Info().name) != nullptr) {
            std::fprintf(stderr, "scene setting \"%s\" declared twice\n",
                         binder->Info().name.c_str());
            ENGINE_ASSERT(false,
                          "a setting name is declared twice for one type (a base class's "
                          "setting declared again?)");
        }
        _binders.push_back(std::move(binder));
    }

    std::vector<Binder> _binders;
};

}  // namespace Game::SceneData
