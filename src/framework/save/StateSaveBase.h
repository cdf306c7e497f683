#pragma once

class Fields;

/// Base of every saved record. A record is a value whose default constructor gives what a new player starts with.
struct StateSaveBase {
    virtual ~StateSaveBase() = default;

    virtual void Describe(Fields& fields) = 0;
    /// The moment to copy live structures into the described fields.
    virtual void OnBeforeSave() {}
    virtual void OnAfterSave() {}
};
