#pragma once
// Included first by the files of the innermost pixel loops (spans, surface copies): lets GCC
// vectorise their loops at -O2 as well, as clang already does. Source and destination of these
// loops never overlap (their parameters are __restrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")
#endif
