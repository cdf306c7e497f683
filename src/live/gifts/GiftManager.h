#pragma once

/// Daily gifts sent between players as links.
// PENDING: gifting.
class GiftManager {};
