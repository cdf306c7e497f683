#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "foundation/random/RandomStateSystem.h"

/// Makes display names from up to three word lists, such as "Sleepy" "Pearl" "Muncher". A name of a user id is the
/// same on every device and every run; a name of no id is drawn from the generator's own stream. The lists of each
/// language are a data asset, "Game/Leagues/nameGenerator_en" and so on.
class NameGenerator : public Asset {
public:
    NameGenerator();
    void Describe(Fields& fields) override;

    /// Lengths count 16-bit units, and every name is shorter than `maxLength`.
    std::string GenerateName(int maxLength);
    std::string GenerateName(const std::string& userId, int maxLength);
    const std::vector<std::string>& GetNamesByElement(int i) const;

    /// A hash of the text that does not change between runs or machines.
    static int StableHash(const std::string& text);

    std::vector<std::string> firstNames;
    std::vector<std::string> secondNames;
    std::vector<std::string> thirdNames;
    bool useSpaces = true;
    std::string SPACE = " ";

private:
    std::string GenerateNameInternal(int seed, int maxLength) const;

    RandomStateSystem m_random;
};
