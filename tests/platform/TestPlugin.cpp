// A minimal plug-in: one exported function and a static of its own.
extern "C" __attribute__((visibility("default"))) int PlatformTestPluginNext() {
  static int s_nCalls = 0;
  return 41 + ++s_nCalls;
}
