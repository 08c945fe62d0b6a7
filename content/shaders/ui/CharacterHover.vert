// The user-interface quad every UI effect draws.
#include "UIQuad.vert.glsl"
