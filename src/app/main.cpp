#include "app/App.h"

int main(int argc, char** argv) { return gr::runApp(argc, argv); }
