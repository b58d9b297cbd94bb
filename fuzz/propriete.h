// SPDX-License-Identifier: GPL-3.0-or-later
// What a fuzz target does when a property it checks is false: libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void echec(const char* propriete)
{
    std::fprintf(stderr, "propriété fausse : %s\n", propriete);
    std::abort();
}
