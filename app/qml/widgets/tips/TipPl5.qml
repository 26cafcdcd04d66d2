PrizeTip {
    lead: "🔔 万位至个位，每位至少选择一个号码，选号与奖号相同（顺序一致），即中"
    amount: "10"
    unit: "万元."
}
