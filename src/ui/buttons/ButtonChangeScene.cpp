/*
 * Offers templates a callable action that loads whichever scene name the button passes to it.
 */
#include "ui/buttons/ButtonChangeScene.h"

#include "engine/scene/Scene.h"

REGISTER_TYPE(ButtonChangeScene);

void ButtonChangeScene::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Callable("ChangeScene", this, &ButtonChangeScene::ChangeScene);
}

void ButtonChangeScene::ChangeScene(const std::string& scene) { Scene::Load(scene); }
