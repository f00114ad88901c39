/*
 * Loads the score rules of 规则库_分数 into the one instance that scoreRules returns.
 */
#include "scoring/分数规则.h"

#include "core/Numeric.h"

namespace scoring {

void 分数规则::规则初始化(db::Connection& connection) {
  // Properties in the column order of 规则库_分数.
  规则值 分数规则::*const columns[] = {
      &分数规则::T1手工生产线_,    &分数规则::T2半自动生产线_,  &分数规则::T3全自动生产线_,
      &分数规则::T4柔性生产线_,    &分数规则::T5本地市场开发_,  &分数规则::T6区域市场开发_,
      &分数规则::T7国内市场开发_,  &分数规则::T8亚洲市场开发_,  &分数规则::T9国际市场开发_,
      &分数规则::T10P1产品开发_,   &分数规则::T11P2产品开发_,   &分数规则::T12P3产品开发_,
      &分数规则::T13P4产品开发_,   &分数规则::T14ISO9000_,      &分数规则::T15ISO14000_,
      &分数规则::T16本地老大_,     &分数规则::T17区域老大_,     &分数规则::T18国内老大_,
      &分数规则::T19亚洲市场老大_, &分数规则::T20国际市场老大_, &分数规则::T21广告延时扣分_,
      &分数规则::T22报表延时扣分_, &分数规则::T23报表错误扣分_, &分数规则::T24高利贷扣分_,
      &分数规则::T25大厂房_,       &分数规则::T26小厂房_,       &分数规则::T1超手工生产线_,
  };
  db::Recordset rules = connection.query("select * from 规则库_分数 ");
  for (size_t column = 0; column < std::size(columns); ++column)
    this->*columns[column] = rules.empty() ? 0.0 : core::readNumber(rules.text(0, column));
}

分数规则& scoreRules() {
  // A function-local static, built on the first call, with its initialization thread-safe since
  // C++11.
  static 分数规则 instance;
  return instance;
}

}  // namespace scoring
