// A library that lies beside the test under the name of a system library and
// under a name of its own; it exports a mark the system's libraries lack.
extern "C" __declspec(dllexport) int CorvoBesideMark() { return 1; }
