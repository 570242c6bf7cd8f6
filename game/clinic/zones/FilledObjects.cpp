/*
 * Shows or hides one supply object by switching its whole GameObject.
 */
#include "game/clinic/zones/FilledObjects.h"

#include "engine/object/GameObject.h"

void FilledObjects::Show(bool show) {
    GetGameObject().SetActive(show);
}
