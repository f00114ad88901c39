#pragma once
// The score rules: how many points each item of the final score is worth, as stored in
// 规则库_分数. One program-wide instance, reloaded whenever the home page opens.
#include <optional>

#include "db/Connection.h"

namespace scoring {

// A rule value; std::nullopt is the empty value a property has before it is loaded.
using 规则值 = std::optional<double>;

// The properties, each with its read (no argument) and assign (one argument) operation. The
// formatter does not measure these names stably, so it leaves the list alone.
// clang-format off
#define ZORADA_SCORE_RULES(X)                                                                   \
  X(T26小厂房) X(T25大厂房) X(T24高利贷扣分) X(T23报表错误扣分) X(T22报表延时扣分)              \
  X(T21广告延时扣分) X(T20国际市场老大) X(T19亚洲市场老大) X(T18国内老大) X(T17区域老大)        \
  X(T16本地老大) X(T15ISO14000) X(T14ISO9000) X(T13P4产品开发) X(T12P3产品开发)                 \
  X(T11P2产品开发) X(T10P1产品开发) X(T9国际市场开发) X(T8亚洲市场开发) X(T7国内市场开发)       \
  X(T6区域市场开发) X(T5本地市场开发) X(T4柔性生产线) X(T3全自动生产线) X(T2半自动生产线)       \
  X(T1手工生产线) X(T1超手工生产线) X(T1租赁生产线)
// clang-format on

class 分数规则 {
 public:
#define ZORADA_SCORE_RULE_ACCESS(name)    \
  规则值 name() const { return name##_; } \
  void name(规则值 value) { name##_ = value; }
  ZORADA_SCORE_RULES(ZORADA_SCORE_RULE_ACCESS)
#undef ZORADA_SCORE_RULE_ACCESS

  // Loads the 27 columns of the first row of 规则库_分数 by position, each read as a number
  // (empty or non-numeric text is 0). With no row every loaded value is 0. T1租赁生产线 is not
  // loaded. Database errors go to the caller.
  void 规则初始化(db::Connection& connection);

 private:
#define ZORADA_SCORE_RULE_FIELD(name) 规则值 name##_;
  ZORADA_SCORE_RULES(ZORADA_SCORE_RULE_FIELD)
#undef ZORADA_SCORE_RULE_FIELD
};

// The program-wide instance, created on first use.
分数规则& scoreRules();

}  // namespace scoring
