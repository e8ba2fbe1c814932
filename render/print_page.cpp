// The printed page (to come).
