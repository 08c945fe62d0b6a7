#include "engine/core/log.h"

int main(int argc, char** argv) {
    orvo::Log::Info("orvo", "Orvo starting");
    return 0;
}
