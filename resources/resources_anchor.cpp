// Holds the compiled-in icons and images.
