#pragma once

/// The device's quality tier and what each tier switches on.
// PENDING: the tiers and the tier test.
class Quality {};
