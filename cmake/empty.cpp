// Placeholder source for a layer library with no sources yet.
