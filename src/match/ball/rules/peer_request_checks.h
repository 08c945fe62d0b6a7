// The checks live with the match core, where the footballers that receive the requests can reach them.
#pragma once
#include "match/core/field/peer_request_checks.h"
