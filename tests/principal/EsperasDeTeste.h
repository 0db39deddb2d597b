#pragma once
// Read before every source of the test executables (cmake/Zuna.cmake): a
// QTRY_* without a limit of its own waits up to 15 s for its condition
// instead of Qt's 5 s. The limit only ends a test that went wrong: a passing
// one goes on as soon as its condition holds. On a machine busy with other
// work a step that takes a quarter of a second alone can take several.
#include <QTest>

namespace zuna::teste {
inline constexpr int kEsperaPadraoMs = 15000;
}

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ::zuna::teste::kEsperaPadraoMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                          \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, ::zuna::teste::kEsperaPadraoMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ::zuna::teste::kEsperaPadraoMs)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, ::zuna::teste::kEsperaPadraoMs)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, ::zuna::teste::kEsperaPadraoMs)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, ::zuna::teste::kEsperaPadraoMs)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, ::zuna::teste::kEsperaPadraoMs)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, ::zuna::teste::kEsperaPadraoMs)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, ::zuna::teste::kEsperaPadraoMs)
