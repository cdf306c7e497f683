#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

/// Turns named inputs into named outputs by authored fuzzy rules. A property says how true something is of an input, a
/// rule combines properties into a degree, and its action adds that much of its value to an output.
class FuzzySystem : public Component {
public:
    enum class FuzzyLogicOperators { NONE, NOT, AND, OR };

    struct FuzzyInput {
        std::string m_name;
        float m_min = std::numeric_limits<float>::lowest();
        float m_max = std::numeric_limits<float>::max();
        float m_currentValue = 0.0f;

        void Describe(Fields& fields);
    };

    /// Fully true within the full spread of the median, and falling to false over the falloff on each side.
    struct FuzzyProperty {
        std::string m_name;
        std::string m_input;
        float m_median = 0.0f;
        float m_spreadFull = 1.0f;
        float m_spreadFalloff = 1.0f;
        float m_currentTruth = 0.0f;

        void Describe(Fields& fields);
        float TruthOf(float input) const;
    };

    struct FuzzyOutput {
        std::string m_name;
        float m_currentValue = 0.0f;

        void Describe(Fields& fields);
    };

    struct FuzzyAction {
        std::string m_name;
        std::string m_output;
        float m_outputValue = 0.0f;  ///< At full degree.

        void Describe(Fields& fields);
    };

    struct FuzzySubRule {
        std::vector<std::string> m_property;  ///< NONE and NOT look only at the first.
        FuzzyLogicOperators m_operator = FuzzyLogicOperators::NONE;

        void Describe(Fields& fields);
        float Evaluate(const FuzzySystem& system) const;
    };

    struct FuzzyRule {
        FuzzySubRule m_rule;
        std::string m_action;
        bool m_disable = false;
        float m_actionAmount = 0.0f;  ///< The degree when it was last applied.

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;

    /// Stores the value within the input's range, and gives it back unclamped.
    float SetInput(std::string_view input, float val);
    void UpdateSystem();

    // An unknown name reads as 0.
    float GetInput(std::string_view input) const;
    float GetPropertyTruth(std::string_view property) const;
    float GetOutput(std::string_view name) const;

    void AddOutput(std::string_view output, float val);
    void DoAction(std::string_view action, float degree);

    const std::vector<FuzzyInput>& EditorGetInputs() const { return m_inputs; }
    const std::vector<FuzzyProperty>& EditorGetProperties() const { return m_properties; }
    const std::vector<FuzzyRule>& EditorGetRules() const { return m_rules; }

private:
    std::vector<FuzzyInput> m_inputs;
    std::vector<FuzzyProperty> m_properties;
    std::vector<FuzzyOutput> m_outputs;
    std::vector<FuzzyRule> m_rules;
    std::vector<FuzzyAction> m_actions;
};
