/*
 * Turns input values into output sums in one pass: each property's truth is computed from its
 * input, rules combine truths into degrees, and degrees scale the action values added to outputs.
 * SetInput only stores a value, so truths and outputs stay as they were until UpdateSystem runs.
 * Records refer to each other by name and are searched for on each call.
 */
#include "foundation/fuzzy/FuzzySystem.h"

#include "foundation/debug/DebugLog.h"
#include "foundation/extensions/ExtensionsFloat.h"

REGISTER_TYPE(FuzzySystem);

namespace {

// With duplicate names only the first record is found. The pointer leads into the vector itself,
// so it must not be kept across a change to that vector.
auto* FirstNamed(auto& records, std::string_view name) {
    const auto found = std::ranges::find_if(records, [&](const auto& record) { return record.m_name == name; });
    return found != records.end() ? &*found : nullptr;
}

}  // namespace

void FuzzySystem::FuzzyInput::Describe(Fields& fields) {
    fields("m_name", m_name);
    fields("m_min", m_min);
    fields("m_max", m_max);
    fields("m_currentValue", m_currentValue);
}

void FuzzySystem::FuzzyProperty::Describe(Fields& fields) {
    fields("m_name", m_name);
    fields("m_input", m_input);
    fields("m_median", m_median);
    fields("m_spreadFull", m_spreadFull);
    fields("m_spreadFalloff", m_spreadFalloff);
}

// The current value is left out because UpdateSystem rebuilds it from zero.
void FuzzySystem::FuzzyOutput::Describe(Fields& fields) { fields("m_name", m_name); }

void FuzzySystem::FuzzyAction::Describe(Fields& fields) {
    fields("m_name", m_name);
    fields("m_output", m_output);
    fields("m_outputValue", m_outputValue);
}

void FuzzySystem::FuzzySubRule::Describe(Fields& fields) {
    fields("m_property", m_property);
    fields("m_operator", m_operator);
}

void FuzzySystem::FuzzyRule::Describe(Fields& fields) {
    fields("m_rule", m_rule);
    fields("m_action", m_action);
    fields("m_disable", m_disable);
}

void FuzzySystem::Describe(Fields& fields) {
    fields("m_inputs", m_inputs);
    fields("m_properties", m_properties);
    fields("m_outputs", m_outputs);
    fields("m_rules", m_rules);
    fields("m_actions", m_actions);
}

// With median 10, full spread 2 and falloff 4, an input of 13 lies 1 beyond the full spread and
// gives 1 - 1/4 = 0.75. A falloff of 0 makes a hard edge and never reaches the division.
float FuzzySystem::FuzzyProperty::TruthOf(float input) const {
    const float beyond = std::abs(input - m_median) - m_spreadFull;
    if (beyond < 0.0f) return 1.0f;
    return beyond < m_spreadFalloff ? 1.0f - beyond / m_spreadFalloff : 0.0f;
}

// Reads the truths stored by UpdateSystem rather than computing them. AND takes the least truth
// and OR the greatest, so an empty list gives 1 for AND and 0 for OR.
float FuzzySystem::FuzzySubRule::Evaluate(const FuzzySystem& system) const {
    float least = 1.0f;
    float most = 0.0f;
    switch (m_operator) {
        // Here and for NOT, at() throws if the rule names no property.
        case FuzzyLogicOperators::NONE: return system.GetPropertyTruth(m_property.at(0));
        case FuzzyLogicOperators::NOT: return 1.0f - system.GetPropertyTruth(m_property.at(0));
        case FuzzyLogicOperators::AND:
            for (const std::string& property : m_property) least = std::min(least, system.GetPropertyTruth(property));
            return least;
        case FuzzyLogicOperators::OR:
            for (const std::string& property : m_property) most = std::max(most, system.GetPropertyTruth(property));
            return most;
    }
    Log::Error("Unknown FuzzyLogicOperators used {}", EnumName(m_operator));
    return 0.0f;
}

float FuzzySystem::SetInput(std::string_view input, float val) {
    FuzzyInput* found = FirstNamed(m_inputs, input);
    if (!found) {
        DebugLog::LogMissingEntity(input);
        return 0.0f;
    }
    found->m_currentValue = ExtensionsFloat::Clamp(val, found->m_min, found->m_max);
    return val;
}

void FuzzySystem::UpdateSystem() {
    // The order matters: outputs are cleared because actions add to them, and all truths must be
    // fresh before the first rule reads them.
    for (FuzzyOutput& output : m_outputs) output.m_currentValue = 0.0f;
    for (FuzzyProperty& property : m_properties) property.m_currentTruth = property.TruthOf(GetInput(property.m_input));
    for (FuzzyRule& rule : m_rules) {
        // A disabled rule keeps the m_actionAmount from its last run.
        if (rule.m_disable) continue;
        rule.m_actionAmount = rule.m_rule.Evaluate(*this);
        DoAction(rule.m_action, rule.m_actionAmount);
    }
}

float FuzzySystem::GetInput(std::string_view input) const {
    const FuzzyInput* found = FirstNamed(m_inputs, input);
    return found ? found->m_currentValue : 0.0f;
}

float FuzzySystem::GetPropertyTruth(std::string_view property) const {
    const FuzzyProperty* found = FirstNamed(m_properties, property);
    if (!found) DebugLog::LogMissingEntity(property);
    return found ? found->m_currentTruth : 0.0f;
}

float FuzzySystem::GetOutput(std::string_view name) const {
    const FuzzyOutput* found = FirstNamed(m_outputs, name);
    return found ? found->m_currentValue : 0.0f;
}

void FuzzySystem::AddOutput(std::string_view output, float val) {
    // Unlike GetOutput, which reads the first match, this adds to every output of that name.
    for (FuzzyOutput& each : m_outputs) {
        if (each.m_name == output) each.m_currentValue += val;
    }
}

void FuzzySystem::DoAction(std::string_view action, float degree) {
    // Actions that share a name all run, so one rule can drive several outputs.
    for (const FuzzyAction& each : m_actions) {
        if (each.m_name == action) AddOutput(each.m_output, each.m_outputValue * degree);
    }
}
