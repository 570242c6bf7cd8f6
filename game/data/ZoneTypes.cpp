/*
 * Registers the clinic's zone components with their settings and supplies the name tables and the
 * icon record that belong to them. Each Field pairs a settings key with a member and chains the
 * limits that apply to that one value. The limit that compares two values is added at the end as a
 * separate check over the FillModule components.
 */
#include "game/data/ZoneTypes.h"

#include <array>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/clinic/zones/FillModule.h"
#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/GetFillObjectZone.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/clinic/zones/TriggerModule.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

std::span<const EnumName<::ActionID>> EnumNames<::ActionID>::Values() {
    using A = ::ActionID;
    // The size is written out and has to grow with the list: a ninth entry does not compile while
    // this says 8, and a size set too high leaves value-initialised entries at the end.
    static constexpr std::array<EnumName<A>, 8> kNames{{
        {"Money", A::Money},
        {"Reception", A::Reception},
        {"Wash", A::Wash},
        {"Healing", A::Healing},
        {"Sleep", A::Sleep},
        {"GetHeal", A::GetHeal},
        {"GetWash", A::GetWash},
        {"GetEat", A::GetEat},
    }};
    return kNames;
}

std::span<const EnumName<::FilledType>> EnumNames<::FilledType>::Values() {
    using F = ::FilledType;
    static constexpr std::array<EnumName<F>, 4> kNames{{
        {"None", F::None},
        {"Heal", F::Heal},
        {"Wash", F::Wash},
        {"Eat", F::Eat},
    }};
    return kNames;
}

const Fields<::ActionIcons>& RecordFields<::ActionIcons>::Get() {
    // Built at the first call and kept for the rest of the run, so the reference handed out stays
    // valid.
    static const Fields<::ActionIcons> fields{
        Field("ActionID", &::ActionIcons::ActionID).Required(),
        Field("Sprite", &::ActionIcons::Sprite),
    };
    return fields;
}

// A zone type puts this group at the head of its own settings, as GetFillObjectZone does, so
// actionTime and assistantPosition keep the same keys and limits in each zone that includes it.
Fields<BaseActionZone> BaseActionZoneFields() {
    return {
        Field("actionTime", &BaseActionZone::actionTime).Positive(3600.0),
        Field("assistantPosition", &BaseActionZone::assistantPosition),
    };
}

void RegisterZoneTypes(ComponentRegistry& registry) {
    // maxFill starts at 1 and startFill at 0: a stock may begin empty but must have room for
    // something. Both share the upper bound kMaxFill, yet neither range sees the other's value.
    registry.Add<FillModule>("FillModule")
        .Settings({
            Field("filledType", &FillModule::filledType),
            Field("amountText", &FillModule::amountText).Required(),
            Field("maxFill", &FillModule::maxFill).Range(1.0, FillModule::kMaxFill),
            Field("startFill", &FillModule::startFill).Range(0.0, FillModule::kMaxFill),
            Field("prefsID", &FillModule::prefsID).Required().StoredKey(kSettingsStoreKeys),
            Field("emptyColor", &FillModule::emptyColor),
            Field("emptyObject", &FillModule::emptyObject),
        });
    registry.Add<FilledObjects>("FilledObjects")
        .Settings({Field("filledType", &FilledObjects::filledType)});
    registry.Add<GetFillObjectZone>("GetFillObjectZone")
        .Settings({
            BaseActionZoneFields(),
            Field("filledType", &GetFillObjectZone::filledType),
            Field("rotateObject", &GetFillObjectZone::rotateObject),
            Field("openRotate", &GetFillObjectZone::openRotate),
        });
    registry.Add<ProccessModule>("ProccessModule")
        .Settings({
            Field("proccessTimer", &ProccessModule::proccessTimer).Required(),
            Field("baseActionIcon", &ProccessModule::baseActionIcon).Required(),
            Field("actionIcon", &ProccessModule::actionIcon).Required(),
            Field("actionsIcons", &ProccessModule::actionsIcons),
        });
    registry.Add<TriggerModule>("TriggerModule");

    registry.AddCheck("supply stocks", [](SceneCheckContext& context) {
        for (const auto& found : context.Components<FillModule>()) {
            // Equality passes: with maxFill 5, a startFill of 5 is accepted and 6 is reported,
            // even where 6 lies within startFill's own range. The loop goes on after a report, so
            // one run names every offending stock.
            if (found.component->startFill > found.component->maxFill) {
                context.Report(*found.where, "startFill",
                               "startFill " + std::to_string(found.component->startFill) +
                                   " is more than maxFill " +
                                   std::to_string(found.component->maxFill) +
                                   ": a station starts at most full");
            }
        }
    });
}

}  // namespace Game::SceneData
