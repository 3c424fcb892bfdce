// propquery: prints the value of a key of a properties file.
#include "tools/yproperties.h"

int main(int argc, char** argv) { return tools::YProperties::main(argc, argv); }
