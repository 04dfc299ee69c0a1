/*
 * Passes the capacity on; the list replaces zero or less with eight.
 */
#include "core/CandyList.h"

CandyList::CandyList(int capacity) : candies(capacity) {}
