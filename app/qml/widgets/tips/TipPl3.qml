PrizeTip {
    lead: "🔔 所选号码与开奖号码相同（且顺序一致）即中"
    amount: "1040"
    unit: "元."
}
