// PENDING: goes when this folder has its first source.
