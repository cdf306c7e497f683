#pragma once

/// Lowers and raises the render resolution to keep the frame rate.
// PENDING: the resolution states and their record.
class AutoResolutionHandler {};
