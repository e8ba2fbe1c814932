// The screen paint (to come).
