#pragma once

/// How authored data asks for two numbers to be compared.
enum class ComparisonType { NOT_EQUAL, EQUAL, GREATER, GREATER_EQUAL, LESS, LESS_EQUAL };

void ReportUnknownComparison(ComparisonType comp);

/// The rule behind the `Comparison` of every number type. An unknown selector is logged and gives false.
template <class T>
bool CompareBy(ComparisonType comp, T me, T other) {
    switch (comp) {
        case ComparisonType::NOT_EQUAL: return me != other;
        case ComparisonType::EQUAL: return me == other;
        case ComparisonType::GREATER: return me > other;
        case ComparisonType::GREATER_EQUAL: return me >= other;
        case ComparisonType::LESS: return me < other;
        case ComparisonType::LESS_EQUAL: return me <= other;
    }
    ReportUnknownComparison(comp);
    return false;
}
