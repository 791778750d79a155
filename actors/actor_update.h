// Actor update and death: the per-tick life of an enemy or pickup, its score
// and drops when it dies, and the book of defeats per actor kind.
#pragma once

constexpr int kActorBookLen = 1010;
extern int gActorBook[kActorBookLen];  // defeats per actor kind (saved)
