// The installer looks for this text in a library before it replaces it, so that it never overwrites someone else's.
extern "C" ORDALIX_LIBRARY_API const char OrdalixLibraryMarker[] = "ORDALIX-BUNDLED-LIBRARY";
