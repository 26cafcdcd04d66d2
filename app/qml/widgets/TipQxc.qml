PrizeTip {
    lead: "🔔 第一位至第七位，每位至少选择一个号码，选号与奖号相同（顺序一致），即🀄️一等，最高奖金"
    amount: "500"
    unit: "万元."
    emojiFamily: "Emoji One"
}
