#include "app/App.h"

int main(int argc, char** argv) { return mk::app::Main(argc, argv); }
