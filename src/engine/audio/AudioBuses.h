#pragma once

#include "engine/scene/Component.h"

/// Wires the mixer's buses together when it is created.
class AudioBuses : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;

private:
    std::map<std::string, std::string> m_parents;  ///< For each bus, the bus that it plays through.
};
