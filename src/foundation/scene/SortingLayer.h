#pragma once

#include "engine/scene/Component.h"

/// Puts its object's renderers into a sorting layer and order when it starts.
class SortingLayer : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    std::string m_layer = "Default";
    int m_sortingOrder = 0;
};
