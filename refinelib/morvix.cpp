// The Morvix refinement library: one export, calcul.
extern "C" __attribute__((visibility("default"))) void calcul() {}
