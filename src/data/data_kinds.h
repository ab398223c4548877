// The table of everything the store holds. Accessors, lookups by id, the login fill and the merges
// are all made from it, so a new kind of data is one line here and one in data_type.h.
//
//   RECORD(kind, Record, field)          Data::Record(); travels in `field` of its container
//   LIST(kind, Records, Record, stem)    Data::Records() and Data::RecordById(); travels in
//                                        `stem`s, is deleted through `stem`Ids; sent at login
//   ON_DEMAND(...)                       a LIST that is fetched when first read, by the flag `stem`
//
// Each group is in ascending DataType order, which is the order of a push's notices.
#pragma once

// clang-format off
#define TORVANE_USER_RECORDS(RECORD) \
  RECORD(USER, User, user) \
  RECORD(USER_RESOURCE, UserResource, userResource) \
  RECORD(USER_ROLE, UserRole, userRole) \
  RECORD(CITY, City, city) \
  RECORD(USER_POWER, UserPower, userPower) \
  RECORD(HERO_CALL_LOG, HeroCallLog, heroCallLog) \
  RECORD(EVIL_DRAGON_LOG, EvilDragonLog, evilDragonLog) \
  RECORD(MARKET_REFRESH_LOG, MarketRefreshLog, marketRefreshLog) \
  RECORD(WALL_STATE, WallState, wallState) \
  RECORD(ALERT_FILTER, AlertFilter, alertFilter) \
  RECORD(USER_DONATION_LOG, UserDonationLog, userDonationLog) \
  RECORD(TASK_REFRESH_LOG, TaskRefreshLog, taskRefreshLog) \
  RECORD(USER_HELP_LOG, UserHelpLog, userHelpLog) \
  RECORD(USER_CHALLENGE_LOG, UserChallengeLog, userChallengeLog) \
  RECORD(USER_DATA_STATISTICS, UserDataStatistics, userDataStatistics) \
  RECORD(RELIEF_RESOURCE, ReliefResource, reliefResource) \
  RECORD(USER_PERSONAL_DATA, UserPersonalData, userPersonalData) \
  RECORD(DAILY_LOG, DailyLog, dailyLog) \
  RECORD(USER_FIRST_LOG, UserFirstLog, userFirstLog) \
  RECORD(SHELTER, Shelter, shelter) \
  RECORD(COLOSSEUM, Colosseum, colosseum) \
  RECORD(USER_UNION_FEST, UserUnionFest, userUnionFest) \
  RECORD(HUNT_DRAGON_LOG, HuntDragonLog, huntDragonLog) \
  RECORD(CRAZY_TRAINING_LOG, CrazyTrainingLog, crazyTrainingLog) \
  RECORD(MONOPOLY_LOG, MonopolyLog, monopolyLog) \
  RECORD(USER_TRIAL, UserTrial, userTrial) \
  RECORD(USER_REFERRER, UserReferrer, userReferrer) \
  RECORD(JUNGLE_RULE, JungleRule, jungleRule)

// Takes two macros, so that each user can treat login lists and on-demand lists differently. The
// plural of a stem is made by pasting an s, whatever the English: LIST(GOODSS, Goodss, Goods,
// goods) gives Data::Goodss() and Data::GoodsById(), and the login fill reads data.goodss. Turning
// a LIST into an ON_DEMAND needs a bool named like the stem in OnDemandUserListData; from then on
// the login fill skips the list and the first read raises that flag. Every line but the last ends
// in a backslash, and a // comment in between would swallow the lines after it.
#define TORVANE_USER_LISTS(LIST, ON_DEMAND) \
  LIST(BUILDINGS, Buildings, Building, building) \
  LIST(SOLDIERS, Soldiers, Soldier, soldier) \
  LIST(SOLDIER_RECRUITS, SoldierRecruits, SoldierRecruit, soldierRecruit) \
  ON_DEMAND(CITY_APPEARANCES, CityAppearances, CityAppearance, cityAppearance) \
  LIST(CITY_OFFICERS, CityOfficers, CityOfficer, cityOfficer) \
  LIST(GOODSS, Goodss, Goods, goods) \
  LIST(HEROS, Heros, Hero, hero) \
  LIST(TECHNOLOGYS, Technologys, Technology, technology) \
  LIST(HERO_FRAGMENTS, HeroFragments, HeroFragment, heroFragment) \
  LIST(ARMORS, Armors, Armor, armor) \
  ON_DEMAND(GEMS, Gems, Gem, gem) \
  LIST(MATERIALS, Materials, Material, material) \
  LIST(DRAGONS, Dragons, Dragon, dragon) \
  LIST(SOLDIER_HEALS, SoldierHeals, SoldierHeal, soldierHeal) \
  LIST(TREASURE_FRAGMENTS, TreasureFragments, TreasureFragment, treasureFragment) \
  LIST(TREASURES, Treasures, Treasure, treasure) \
  ON_DEMAND(TREASURE_LOGS, TreasureLogs, TreasureLog, treasureLog) \
  LIST(USER_BUFFS, UserBuffs, UserBuff, userBuff) \
  LIST(USER_BUFF_TEMPORARYS, UserBuffTemporarys, UserBuffTemporary, userBuffTemporary) \
  LIST(USER_LEADER_BUFFS, UserLeaderBuffs, UserLeaderBuff, userLeaderBuff) \
  LIST(MARKETS, Markets, Market, market) \
  LIST(ADVANCE_MARKETS, AdvanceMarkets, AdvanceMarket, advanceMarket) \
  ON_DEMAND(DRAGON_SKILLS, DragonSkills, DragonSkill, dragonSkill) \
  LIST(PRISONERS, Prisoners, Prisoner, prisoner) \
  ON_DEMAND(GOODS_SHOP_LOGS, GoodsShopLogs, GoodsShopLog, goodsShopLog) \
  ON_DEMAND(ROLE_KILL_LOGS, RoleKillLogs, RoleKillLog, roleKillLog) \
  ON_DEMAND(ROLE_KILLED_BY_LOGS, RoleKilledByLogs, RoleKilledByLog, roleKilledByLog) \
  ON_DEMAND(ARMOR_MEMORYS, ArmorMemorys, ArmorMemory, armorMemory) \
  LIST(TROOPSS, Troopss, Troops, troops) \
  LIST(USER_TASK_STATISTICSS, UserTaskStatisticss, UserTaskStatistics, userTaskStatistics) \
  LIST(TALENTS, Talents, Talent, talent) \
  ON_DEMAND(TALENT_MEMORYS, TalentMemorys, TalentMemory, talentMemory) \
  LIST(TIME_TASKS, TimeTasks, TimeTask, timeTask) \
  LIST(BARBARIAN_GOODSS, BarbarianGoodss, BarbarianGoods, barbarianGoods) \
  LIST(TARGET_TROOPSS, TargetTroopss, TargetTroops, targetTroops) \
  LIST(TASKS, Tasks, Task, task) \
  ON_DEMAND(USER_BLACKLISTS, UserBlacklists, UserBlacklist, userBlacklist) \
  ON_DEMAND(BOOKMARKS, Bookmarks, Bookmark, bookmark) \
  ON_DEMAND(USER_OFFICER_APPLYS, UserOfficerApplys, UserOfficerApply, userOfficerApply) \
  LIST(USER_POINT_EVENTS, UserPointEvents, UserPointEvent, userPointEvent) \
  ON_DEMAND(BATTALION_SAVERS, BattalionSavers, BattalionSaver, battalionSaver) \
  LIST(USER_VASSAL_TITLES, UserVassalTitles, UserVassalTitle, userVassalTitle) \
  LIST(USER_UNION_GIFTS, UserUnionGifts, UserUnionGift, userUnionGift) \
  LIST(NOTIFICATION_DISABLEDS, NotificationDisableds, NotificationDisabled, notificationDisabled) \
  LIST(EVENT_AWARD_LOGS, EventAwardLogs, EventAwardLog, eventAwardLog) \
  LIST(GUIDES, Guides, Guide, guide) \
  LIST(USER_TARGET_EVENTS, UserTargetEvents, UserTargetEvent, userTargetEvent) \
  LIST(USER_TARGET_CHESTS, UserTargetChests, UserTargetChest, userTargetChest) \
  LIST(PROFILE_FRAMES, ProfileFrames, ProfileFrame, profileFrame) \
  LIST(PROFILE_FRAME_FRAGMENTS, ProfileFrameFragments, ProfileFrameFragment, profileFrameFragment) \
  LIST(SUPPLY_DEPOTS, SupplyDepots, SupplyDepot, supplyDepot) \
  ON_DEMAND(MAGICS, Magics, Magic, magic) \
  ON_DEMAND(COLOSSEUM_BOOSTS, ColosseumBoosts, ColosseumBoost, colosseumBoost) \
  ON_DEMAND(COLOSSEUM_SHOP_LOGS, ColosseumShopLogs, ColosseumShopLog, colosseumShopLog) \
  LIST(PUZZLES, Puzzles, Puzzle, puzzle) \
  LIST(BATTLE_PASSS, BattlePasss, BattlePass, battlePass) \
  LIST(BATTLE_PASS_STATISTICS, BattlePassStatistics, BattlePassStatistic, battlePassStatistic) \
  ON_DEMAND(CHALLENGE_SWEEPS, ChallengeSweeps, ChallengeSweep, challengeSweep) \
  LIST(RESOURCE_PRODUCTIONS, ResourceProductions, ResourceProduction, resourceProduction) \
  LIST(DIY_PURCHASES, DiyPurchases, DiyPurchase, diyPurchase) \
  LIST(PUB_TASKS, PubTasks, PubTask, pubTask) \
  ON_DEMAND(RECIPE_LOGS, RecipeLogs, RecipeLog, recipeLog) \
  LIST(ADVANCE_CALENDARS, AdvanceCalendars, AdvanceCalendar, advanceCalendar) \
  ON_DEMAND(USER_REFERRER_LOGS, UserReferrerLogs, UserReferrerLog, userReferrerLog) \
  ON_DEMAND(REFERRER_FRIENDS, ReferrerFriends, ReferrerFriend, referrerFriend) \
  ON_DEMAND(RED_GEMS, RedGems, RedGem, redGem) \
  ON_DEMAND(PUB_TASK_LOGS, PubTaskLogs, PubTaskLog, pubTaskLog) \
  LIST(POWER_CHEST_LOGS, PowerChestLogs, PowerChestLog, powerChestLog) \
  ON_DEMAND(SOULS, Souls, Soul, soul)

// These slots belong to the alliance and not to the player, so DeleteUnion sets each of them back
// to a default record and announces it. The same table serves the quiet fill at login and, through
// isDataChange, an announced one. The field of the first line is `union_` because union is a C++
// keyword, while the accessor can still be Data::Union(). A record put here must be a member of
// proto::UnionData, since the fill reads data.field by that name.
#define TORVANE_UNION_RECORDS(RECORD) \
  RECORD(UNION, Union, union_) \
  RECORD(UNION_BIG_GIFT, UnionBigGift, unionBigGift) \
  RECORD(UNION_CASTLE, UnionCastle, unionCastle) \
  RECORD(UNION_DAILY, UnionDaily, unionDaily) \
  RECORD(UNION_FEST, UnionFest, unionFest)

// Both kinds of list are given up in DeleteUnion, each by its own macro. The on-demand line shows
// the whole path: UnionFestQuests() finds its slot not loaded and sets the flag unionFestQuest in
// OnDemandUnionListData together with OnDemandUnionRequest; when the answer comes, OnDemand sees
// that flag and fills the slot from data.unionFestQuests. The user lists have flags and a request
// mark of their own, so a list moved between the tables also changes the request that fetches it.
#define TORVANE_UNION_LISTS(LIST, ON_DEMAND) \
  LIST(UNION_PRIVILEGES, UnionPrivileges, UnionPrivilege, unionPrivilege) \
  LIST(RALLY_TASKS, RallyTasks, RallyTask, rallyTask) \
  LIST(UNION_APPLYS, UnionApplys, UnionApply, unionApply) \
  LIST(UNION_TECHNOLOGYS, UnionTechnologys, UnionTechnology, unionTechnology) \
  LIST(UNION_HELPS, UnionHelps, UnionHelp, unionHelp) \
  LIST(RESOURCE_NEEDS, ResourceNeeds, ResourceNeed, resourceNeed) \
  LIST(REINFORCE_TASKS, ReinforceTasks, ReinforceTask, reinforceTask) \
  LIST(VORTEXS, Vortexs, Vortex, vortex) \
  LIST(UNION_TERRITORYS, UnionTerritorys, UnionTerritory, unionTerritory) \
  LIST(UNION_POINT_EVENTS, UnionPointEvents, UnionPointEvent, unionPointEvent) \
  ON_DEMAND(UNION_FEST_QUESTS, UnionFestQuests, UnionFestQuest, unionFestQuest)

// Data that belongs neither to the player's containers nor to the alliance's. It is filled quietly
// from proto::CustomData at login and emptied by Clear(), but leaving an alliance does not touch
// it. The backslash is needed even with a single line, since the entry stands below the #define.
#define TORVANE_CUSTOM_RECORDS(RECORD) \
  RECORD(COMMON_SWITCH, CommonSwitch, commonSwitch)

// ON_DEMAND is taken only to give this table the same shape as the other two, which
// TORVANE_ALL_LISTS relies on; no line uses it. A first on-demand entry would need more than its
// line here: data.cpp passes its plain LIST for both macros, which raises no flag, and the login
// fill in data_fill.cpp passes SKIP, which leaves the slot unfilled.
#define TORVANE_CUSTOM_LISTS(LIST, ON_DEMAND) \
  LIST(COMMON_EVENTS, CommonEvents, CommonEvent, commonEvent) \
  LIST(KINGDOM_BUFFS, KingdomBuffs, KingdomBuff, kingdomBuff) \
  LIST(MARQUEES, Marquees, Marquee, marquee) \
  LIST(GLOBAL_MARQUEES, GlobalMarquees, GlobalMarquee, globalMarquee)

// Runs one macro over the three groups in turn. Nothing is put between the entries, so the macro
// passed in must bring its own ending: a semicolon for the declarations in data.h and for
// EMPTY_RECORD, a function body for the definitions in data.cpp. A record added to a group is
// thereby declared, defined and cleared without further edits in those places.
#define TORVANE_ALL_RECORDS(RECORD) \
  TORVANE_USER_RECORDS(RECORD) TORVANE_UNION_RECORDS(RECORD) TORVANE_CUSTOM_RECORDS(RECORD)

// Passes the same macro for both kinds of list, for work in which they do not differ: declaring
// the accessors, defining the lookups by id, unloading. ON_DEMAND(SOULS, Souls, Soul, soul), for
// instance, is declared just like a login list, as Souls() and SoulById(). Code that must tell the
// two apart has to expand the three group tables itself, as the accessors and the fills do.
#define TORVANE_ALL_LISTS(LIST) \
  TORVANE_USER_LISTS(LIST, LIST) TORVANE_UNION_LISTS(LIST, LIST) TORVANE_CUSTOM_LISTS(LIST, LIST)
// clang-format on
