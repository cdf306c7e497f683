#pragma once

class Fields;

/// How a player appears in a league table. The host's header includes this one, so keep it light.
// PENDING: the profile's fields.
struct UserProfileData {
    /// Base of what a game adds to the profile.
    struct CustomDataBase {
        virtual ~CustomDataBase() = default;
        virtual void Describe(Fields&) {}
    };
};
