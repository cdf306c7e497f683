/*
 * Offers templates one callable action, which loads the scene "mainMenu".
 */
#include "ui/buttons/ButtonBack.h"

#include "engine/scene/Scene.h"

REGISTER_TYPE(ButtonBack);

void ButtonBack::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Callable("GoBack", this, &ButtonBack::GoBack);
}

void ButtonBack::GoBack() { Scene::Load("mainMenu"); }
